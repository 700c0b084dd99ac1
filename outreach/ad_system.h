#pragma once
#include <memory>
#include <vector>

#include "framework/engine/i_system.h"
#include "outreach/admob_test_config.h"
#include "outreach/i_ads_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"

// The app-wide holder of the ad managers, which sit on its object and below it; it drives them
// every frame.
class AdSystem : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(AdSystem)

public:
    void Describe(platform::Fields& f) override;
    // Collects every ad manager on this object and below, inactive ones too, in hierarchy order.
    void InitSystem() override;
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    // The first manager that is a T (a subclass counts), or null.
    template <class T>
    T* GetManager() const {
        for (const auto& m : m_adsManagers)
            if (auto* t = dynamic_cast<T*>(m.Get())) return t;
        return nullptr;
    }

    std::shared_ptr<AdmobTestConfig> m_admobTestConfig;
    std::vector<platform::Ref<platform::Component>> m_adsManagers;
};
