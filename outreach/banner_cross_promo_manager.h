#pragma once
#include <string>

#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"

class BannerCrossPromoView;

// The promotion banner's manager: active when it is enabled and has a list to show.
class BannerCrossPromoManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(BannerCrossPromoManager)

public:
    void Describe(platform::Fields& f) override;
    void InitSystem() override {}
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    bool IsActive() const;

    bool m_isSystemAdsOn = false;
    std::string m_listUrl;
    platform::Ref<BannerCrossPromoView> m_bannerView;
};
