#pragma once
#include <string>

#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"

// Test settings handed to the ad network at start: with them on, consent is asked for the
// given test device in a test geography.
struct AdmobTestConfig {
    bool m_isTest = false;
    std::string m_testDeviceId;
    void Describe(platform::Fields& f);
};

// The app-wide holder of the ad managers, which sit on its object and below it.
class AdSystem : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(AdSystem)

public:
    void Describe(platform::Fields& f) override;
    void InitSystem() override {}
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    // The first manager that is a T (a subclass counts), or null.
    template <class T>
    T* GetManager() const {
        return node()->GetComponentInChildren<T>(true);
    }

    AdmobTestConfig m_admobTestConfig;
};
