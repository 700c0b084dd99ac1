#pragma once
#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"

// Promotions of the maker's other apps; they show only while the app runs ads.
class CrossPromoManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(CrossPromoManager)

public:
    void Describe(platform::Fields&) override {}
    void InitSystem() override {}
    void StartSystem(RuvoEngine*) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    bool m_isSystemAdsOn = false;
};
