// The ad system and its managers, with the AdMob providers over the scripted stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outreach/ad_mob_interstitial.h"
#include "outreach/ad_mob_reward.h"
#include "tests/outreach/ad_rig.h"

using ad_rig::AdRig;
using platform::AdOutcome;

namespace {

// Shortens the tests to the two values that matter: the unit, by which calls are recognised in the
// SDK log, and the order, where a smaller number is tried earlier.
InterstitialAdmobData Inter(const std::string& unit, int order) {
    InterstitialAdmobData d;
    d.m_unitIdAndroid = unit;
    d.m_showOrder = order;
    d.m_shouldLoad = true;
    return d;
}
// The rewarded twin of Inter, with the same meaning of unit and order.
RewardAdmobData Rew(const std::string& unit, int order) {
    RewardAdmobData d;
    d.m_unitIdAndroid = unit;
    d.m_showOrder = order;
    d.m_shouldLoad = true;
    return d;
}

// A rewarded-ad listener that is an engine object, as the gift box is.
class RewardCounter : public platform::Behaviour, public IRewardAdListener {
    QLLBY_COMPONENT(RewardCounter)

public:
    // Counts instead of setting a flag, so a reward delivered twice shows up as 2.
    void OnRewarded() override { ++rewarded; }
    int rewarded = 0;
};

class AdManagersTest : public AdRig {
protected:
    // The units shown, in order.
    std::vector<std::string> Shown(const std::string& format) {
        // Filters the recorded SDK calls by operation, so "interstitial" picks "interstitial.show"
        // and leaves out loads. Repeated units are kept, which lets the size serve as the number
        // of shows.
        std::vector<std::string> out;
        for (const auto& c : sdk().calls())
            if (c.op == format + ".show") out.push_back(c.unit);
        return out;
    }
};

TEST_F(AdManagersTest, TheSystemFindsItsManagersInactiveOnesTooAndDrivesThem) {
    // Deactivated before InitSystem, so the search for managers has to include inactive nodes to
    // reach the expected two.
    interstitials->node()->SetActive(false);
    system->InitSystem();
    ASSERT_EQ(system->m_adsManagers.size(), 2u);
    EXPECT_EQ(system->GetManager<AdInterstitialManager>(), interstitials);
    EXPECT_EQ(system->GetManager<AdRewardManager>(), rewards);
    // Both managers are an IAdsManager, so this lookup is ambiguous and shows which one wins.
    EXPECT_EQ(system->GetManager<IAdsManager>(), static_cast<IAdsManager*>(interstitials)) << "hierarchy order";
}

TEST_F(AdManagersTest, TheIntervalShowsOnEveryFrequencyPlusOnethCountedChange) {
    struct Case {
        int frequency;
        std::vector<int> shownAt;  // 1-based calls of AddInterval that showed
    };
    // With frequency 3, calls 1 to 3 only count and call 4 shows, after which counting restarts,
    // giving 8 and 12. Frequency 0 shows on every call, and frequency 1 on every second.
    for (const Case& c : std::vector<Case>{{3, {4, 8, 12}}, {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {1, {2, 4, 6, 8, 10, 12}}}) {
        SCOPED_TRACE(c.frequency);
        // A new manager for each case, so neither a leftover count nor an earlier provider shifts
        // the calls that show.
        AdInterstitialManager* m = platform::Node::Create("Fresh")->AddComponent<AdInterstitialManager>();
        m->Init(c.frequency);
        m->Add(AdMobInterstitial::Create(Inter("u", 0)));
        Frames(1);
        std::vector<int> shown;
        for (int call = 1; call <= 12; ++call) {
            m->AddInterval([&, call] { shown.push_back(call); });
            // Gives a shown ad time to close and the next one to load before the following call.
            Frames(3);
        }
        EXPECT_EQ(shown, c.shownAt);
    }
    // The callbacks alone would not prove a show, because the action also runs when every provider
    // refuses. Out of 12 calls, 3, 12 and 6 reach the SDK, 21 in all.
    EXPECT_EQ(Shown("interstitial").size(), 3u + 12u + 6u) << "each try found a loaded ad";
}

TEST_F(AdManagersTest, ShowNeedsInitAndProvidersButRunsItsActionWhenAllRefuse) {
    int actions = 0;
    auto act = [&] { ++actions; };
    interstitials->Show(act);
    interstitials->Init(3);
    interstitials->Show(act);
    EXPECT_EQ(actions, 0) << "not initialised, then no providers";
    // Counting goes on without any provider: one call against a frequency of 3 leaves the counter
    // at 1.
    interstitials->AddInterval(act);
    EXPECT_EQ(interstitials->Interval()->Cur, 1);

    // Scripted outcomes are used up in load order, so unit a comes back empty and unit b fails.
    sdk().Script("interstitial.load", AdOutcome::Empty());
    sdk().Script("interstitial.load", AdOutcome::Failed("broken"));
    interstitials->Add(AdMobInterstitial::Create(Inter("a", 0)));
    interstitials->Add(AdMobInterstitial::Create(Inter("b", 1)));
    Frames(1);
    // An empty answer and a real failure are logged with the same prefix, hence two matches.
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Error, "interstitial ad failed to load an ad with error : "), 2);
    EXPECT_TRUE(log.Contains("interstitial ad failed to load an ad with error : broken"));
    interstitials->Show(act);
    // The action runs once for the whole Show, not once for each provider that refused.
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(Shown("interstitial").empty());
    EXPECT_EQ(interstitials->Interstitials().size(), 2u) << "refusing providers stay registered";
}

TEST_F(AdManagersTest, TheStrictlySmallestOrderIsTriedFirstAndEqualOrdersGoByRegistration) {
    interstitials->Init(0);
    // The three outcomes follow the order in which the providers are created below, not their show
    // order.
    sdk().Script("interstitial.load", AdOutcome::Filled());  // late
    sdk().Script("interstitial.load", AdOutcome::Empty());   // first
    sdk().Script("interstitial.load", AdOutcome::Filled());  // second
    auto late = AdMobInterstitial::Create(Inter("late", 5));
    auto first = AdMobInterstitial::Create(Inter("first", 2));
    auto second = AdMobInterstitial::Create(Inter("second", 2));
    interstitials->Add(late);
    interstitials->Add(first);
    interstitials->Add(second);
    // Adding a provider again neither duplicates it nor moves it behind second.
    interstitials->Add(first);
    EXPECT_EQ(interstitials->Interstitials().size(), 3u) << "no duplicates";
    Frames(1);
    // Drops the initial loads, so the load found below can only come from the show.
    sdk().ClearCalls();
    // Tries first (order 2), which is empty and refuses, then second (also 2), which shows; late
    // (5) is not reached.
    interstitials->Show();
    EXPECT_EQ(Shown("interstitial"), (std::vector<std::string>{"second"}));
    const platform::AdCall* reload = sdk().Last("interstitial.load");
    ASSERT_TRUE(reload);
    EXPECT_EQ(reload->unit, "first") << "the refusing provider asks for its next ad";
}

TEST_F(AdManagersTest, AnInterstitialThatFailedToLoadReloadsAtTheNextShowWhichRefuses) {
    interstitials->Init(0);
    sdk().Script("interstitial.load", AdOutcome::Failed("offline"));
    auto p = AdMobInterstitial::Create(Inter("u", 0));
    interstitials->Add(p);
    Frames(1);
    EXPECT_FALSE(p->ShowInterstitial());
    // One initial load and one caused by the refused show.
    EXPECT_EQ(sdk().Count("interstitial.load"), 2);
    Frames(1);
    EXPECT_TRUE(p->ShowInterstitial());
    EXPECT_FALSE(p->ShowInterstitial()) << "the shown ad is spent until it closes";
    Frames(4);
    EXPECT_TRUE(p->ShowInterstitial()) << "closing loaded the next one";
}

TEST_F(AdManagersTest, TwoRewardCallbacksWithinATenthOfASecondDeliverOneRewardATenthAfterTheSecond) {
    auto* listener = platform::Node::Create("Gift")->AddComponent<RewardCounter>();
    rewards->Add(AdMobReward::Create(Rew("r", 0)));
    Frames(1);
    rewards->Show(listener);
    // Calls the manager directly, as a provider would, to control the time between the two
    // callbacks.
    rewards->OnRewarded();
    // 3 frames of 0.02 s make 0.06 s, less than the 0.1 s delay, so the second callback starts the
    // wait anew.
    Frames(3, 0.02f);
    rewards->OnRewarded();
    Frames(5, 0.02f);
    EXPECT_EQ(listener->rewarded, 0) << "0.1 s after the second call has not passed";
    // 7 frames since the second callback, 0.14 s, are past the delay.
    Frames(2, 0.02f);
    EXPECT_EQ(listener->rewarded, 1);
    rewards->OnRewarded();
    Frames(10, 0.02f);
    EXPECT_EQ(listener->rewarded, 1) << "one request, one reward";
}

TEST_F(AdManagersTest, ARewardedAdPassesItsRewardThroughTheTimerAfterThePanelCloses) {
    auto* listener = platform::Node::Create("Gift")->AddComponent<RewardCounter>();
    rewards->Show(listener);
    EXPECT_FALSE(rewards->PendingListener()) << "no providers: the listener is not kept";
    rewards->Add(AdMobReward::Create(Rew("r", 0)));
    Frames(1);
    rewards->Show(listener);
    EXPECT_TRUE(sdk().isShowingFullScreen());
    // The ad has closed by now, but its reward is still waiting on the manager's timer.
    Frames(3);
    EXPECT_TRUE(rewards->IsDeliveryTimed());
    EXPECT_EQ(listener->rewarded, 0) << "never straight from the provider";
    Frames(8);
    EXPECT_EQ(listener->rewarded, 1);
}

TEST_F(AdManagersTest, ALaterRequestTakesOverAndARewardWhoseListenerIsGoneIsDropped) {
    auto* a = platform::Node::Create("A")->AddComponent<RewardCounter>();
    auto* b = platform::Node::Create("B")->AddComponent<RewardCounter>();
    rewards->Add(AdMobReward::Create(Rew("r", 0)));
    Frames(1);
    rewards->Show(a);
    // Replaces the pending listener, so the single reward below goes to b and a gets nothing.
    rewards->Show(b);
    rewards->OnRewarded();
    Frames(10);
    EXPECT_EQ(a->rewarded, 0);
    EXPECT_EQ(b->rewarded, 1);

    rewards->Show(a);
    rewards->OnRewarded();
    // Destroyed after the timer has started and before it runs out, the moment at which a stored
    // raw pointer would dangle.
    platform::Object::DestroyImmediate(a->node());
    Frames(10);  // must not reach the freed listener (the sanitizer build would catch it)
    EXPECT_FALSE(rewards->PendingListener());
    EXPECT_EQ(b->rewarded, 1);
}

}  // namespace
