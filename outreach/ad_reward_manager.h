#pragma once
#include "platform/core/behaviour.h"

// The rewarded-ad manager; the app system only hands it to the ad network's controller.
class AdRewardManager : public platform::Behaviour {
    QLLBY_COMPONENT(AdRewardManager)

public:
    void Describe(platform::Fields&) override {}
};
