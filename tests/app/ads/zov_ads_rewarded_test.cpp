// The gift-box prop that asks for a rewarded ad, in a play scene whose engine object carries the
// ad system and the app system, over the scripted ad stand-ins.
#include "app/zov_ads_rewarded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/qllby_zov_system.h"
#include "framework/engine/ruvo_engine.h"
#include "outreach/ad_reward_manager.h"
#include "outreach/ad_system.h"
#include "platform/ads/ad_sdk.h"
#include "platform/data/component_registry.h"
#include "tests/support/game_scene.h"
#include "tests/support/play_test.h"

using play_testing::EventLog;

QLLBY_REGISTER_COMPONENT(EventLog);

namespace {

// Builds each scene from JSON templates and scripted ads. WithSystems comes before LoadShop
// because it writes the system templates the scene needs; a test then sends events from Switch and
// reads what Listener heard.
class AdsRewardedTest : public game_scene::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The journal is static and would carry events over from an earlier test.
        EventLog::Journal().clear();
        res.Write("Templates/Systems/Ads.json", R"({"name": "Ads", "components": [{"type": "AdSystem"}],
            "children": [{"name": "Interstitial", "components": [{"type": "AdInterstitialManager"}]},
                         {"name": "Reward", "components": [{"type": "AdRewardManager"}]}]})");
        // Short enough for a few steps to outlast: at 60 steps a second 0.2 s is 12 steps.
        platform::AdSdk::Of(app).showSeconds = 0.2f;
    }
    // adsOn is the app's own switch; adSystem decides whether the ad services exist at all. The
    // two are separate so that ads can be wanted with nothing there to serve them.
    void WithSystems(bool adsOn, bool adSystem = true) {
        res.Write("Templates/Systems/App.json", std::string(R"({"name": "App", "components": [{"type": "QllbyZovSystem",
            "m_adsOn": )") + (adsOn ? "true" : "false") +
                                                    R"(, "m_hideBanner": true,
            "m_rewardAdmob": {"m_unitIdAndroid": "gift-unit", "m_shouldLoad": true, "m_setTagChild": true}}]})");
        systemTemplates = R"("Templates/Systems/Persisters", "Templates/Systems/Transition", )";
        if (adSystem) systemTemplates += R"("Templates/Systems/Ads", )";
        systemTemplates += R"("Templates/Systems/App")";
    }
    // A switch that sends the trigger events and gift boxes guarding rewards.
    void LoadShop(const std::string& giftFields = "") {
        // The gift entry, tap to open; the bow entry below is written out by hand. Two entries let
        // a test see that one trigger does not grant the other's reward.
        const std::string entry = [](const std::string& trigger, const std::string& reward) {
            return R"({"m_type": "Global", "m_senderId": "Switch", "m_eventId": ")" + trigger +
                   R"(", "m_onRewardedEv": {"m_eventId": ")" + reward + R"("}})";
        }("ev_gift_tap", "ev_gift_open");
        // giftFields is pasted straight after the component type, so it has to be empty or begin
        // with a comma.
        LoadGameplay(R"({"name": "Switch", "components": [{"type": "ZovObject"}, {"type": "EventLog"}]},
            {"name": "Gift", "components": [{"type": "ZovObject"}, {"type": "ZovAdsRewarded"
            )" + giftFields + R"(, "m_shouldWatchEvs": [)" + entry + R"(,
                {"m_type": "Global", "m_senderId": "Switch", "m_eventId": "ev_bow_tap",
                 "m_onRewardedEv": {"m_eventId": "ev_bow_open"}}]}]},
            {"name": "Listener", "components": [{"type": "ZovObject"}, {"type": "EventLog"}]})");
    }
    void Send(const std::string& ev) { Find("Content")->Find("Switch")->GetComponent<EventLog>()->Send(ev); }
    // The reward events the listener heard, in order.
    std::vector<std::string> Granted() {
        std::vector<std::string> out;
        // The journal also holds the triggers Switch sends; filtering on sender and receiver
        // leaves just Gift's events as Listener got them.
        for (const auto& h : EventLog::Journal())
            if (h.receiver == "Listener" && h.senderId == "Gift") out.push_back(h.eventId);
        return out;
    }
    platform::AdSdk& sdk() { return platform::AdSdk::Of(app); }
};

TEST_F(AdsRewardedTest, WithAdsOnTheGiftOpensOnlyAfterTheRewardedAd) {
    WithSystems(true);
    LoadShop();
    Step(5);
    EXPECT_TRUE(Granted().empty()) << "nothing granted at start while ads run";
    const platform::AdCall* load = sdk().Last("rewarded.load");
    ASSERT_TRUE(load);
    // Compared as an optional, so an unset flag fails as well as false.
    EXPECT_EQ(load->flags.tagForChildDirectedTreatment, std::optional<bool>(true));
    Send("ev_gift_tap");
    Step(1);
    EXPECT_TRUE(sdk().isShowingFullScreen());
    EXPECT_EQ(sdk().fullScreenLabel(), "Rewarded ad");
    // 1 + 10 steps fall short of the ad's 12 at 60 a second; the 20 after them pass it.
    Step(10);
    EXPECT_TRUE(Granted().empty()) << "still watching";
    Step(20);
    EXPECT_FALSE(sdk().isShowingFullScreen());
    // Comparing the whole list also proves that the bow's reward was not granted.
    EXPECT_EQ(Granted(), std::vector<std::string>{"ev_gift_open"});
    Step(30);
    EXPECT_EQ(Granted(), std::vector<std::string>{"ev_gift_open"}) << "one reward per request";
}

TEST_F(AdsRewardedTest, WithAdsOffEveryRewardIsGrantedAtStartAnInactiveGiftToo) {
    for (const char* fields : {"", R"(, "m_isInactive": true)"}) {
        SCOPED_TRACE(fields);
        // The second round would otherwise count the first one's grants.
        EventLog::Journal().clear();
        WithSystems(false);
        LoadShop(fields);
        Step(2);
        EXPECT_EQ(Granted(), (std::vector<std::string>{"ev_gift_open", "ev_bow_open"}));
        auto* gift = Find("Content")->Find("Gift")->GetComponent<ZovAdsRewarded>();
        // This event is made by hand and does not name Switch as its sender, so the active gift's
        // entries do not match it.
        EXPECT_EQ(gift->OnReceiveEvent(BaseSenderEv("ev_gift_tap"), EventScope::Global), false)
            << "an inactive gift ignores triggers; an active one hears a sender it does not watch";
        Send("ev_gift_tap");
        Step(30);
        EXPECT_EQ(Granted().size(), 2u) << "the trigger asks a manager without providers";
        EXPECT_EQ(sdk().Count("rewarded.show"), 0);
    }
}

TEST_F(AdsRewardedTest, WithoutTheAdServicesTheGiftSaysSoOnceAndOpensAtStart) {
    WithSystems(true, false);
    LoadShop();
    Step(2);
    // One warning for the component, though it holds two entries.
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, "ZovAdsRewarded on Gift: no rewarded-ad manager"), 1);
    EXPECT_EQ(Granted(), (std::vector<std::string>{"ev_gift_open", "ev_bow_open"}));
    Send("ev_gift_tap");
    Step(30);
    EXPECT_EQ(Granted().size(), 2u);
}

TEST_F(AdsRewardedTest, ARewardArrivingAfterTheShopClosedIsDropped) {
    WithSystems(true);
    LoadShop();
    Step(5);
    Send("ev_gift_tap");
    Step(1);
    ASSERT_TRUE(sdk().isShowingFullScreen());
    // The gift goes with its scene while the ad is still on screen.
    ASSERT_TRUE(app.scenes().LoadSceneNow("Map"));
    // Long enough for the ad to finish and its reward to arrive with the gift gone.
    Step(40);
    ASSERT_TRUE(RuvoEngine::Instance());
    auto* ads = RuvoEngine::Instance()->GetSystem<AdSystem>();
    ASSERT_TRUE(ads);
    // The ad manager belongs to the engine object and outlives the scene, so it must have let go
    // of the gift.
    EXPECT_FALSE(ads->GetManager<AdRewardManager>()->PendingListener());
    EXPECT_TRUE(Granted().empty());
}

}  // namespace
