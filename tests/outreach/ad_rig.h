#pragma once
// An ad system node with both managers below it, over the scripted ad stand-ins.
#include <gtest/gtest.h>

#include "outreach/ad_interstitial_manager.h"
#include "outreach/ad_reward_manager.h"
#include "outreach/ad_system.h"
#include "platform/ads/ad_sdk.h"
#include "platform/core/node.h"
#include "tests/support/test_app.h"

namespace ad_rig {

class AdRig : public testing_support::AppTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    AdRig() {
        NewScene();
        sdk().showSeconds = 0;
        platform::Node* root = platform::Node::Create("Ads");
        system = root->AddComponent<AdSystem>();
        interstitials = platform::Node::Create("Interstitial", root)->AddComponent<AdInterstitialManager>();
        rewards = platform::Node::Create("Reward", root)->AddComponent<AdRewardManager>();
        system->InitSystem();
    }
    platform::AdSdk& sdk() { return platform::AdSdk::Of(app); }
    // Frames of the ad system's update (as the engine object runs it) and the App.
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            system->UpdateSystem(dt);
            app.Step(dt);
        }
    }

    AdSystem* system = nullptr;
    AdInterstitialManager* interstitials = nullptr;
    AdRewardManager* rewards = nullptr;
};

}  // namespace ad_rig
