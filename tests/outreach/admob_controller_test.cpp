// The AdMob controller: consent, SDK start, the bottom banner and the providers it registers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "outreach/admob_controller.h"
#include "outreach/admob_test_config.h"
#include "platform/ads/banner_view.h"
#include "tests/outreach/ad_rig.h"

using ad_rig::AdRig;
using platform::AdOutcome;

namespace {

// Runs the controller against scripted SDK answers and reads the result from the SDK's call
// record, the two managers' provider lists and the log. A test fills the three ad records and the
// inMenu and adsOn switches, then Make builds the controller and Start calls OnStart and runs
// frames, because answers arrive over frames. The controller asks for both switches through
// lambdas, so a test can flip them after Make. Tests that start a second controller first clear
// the recorded calls or take a fresh App, so that counts cover one run.
class AdmobControllerTest : public AdRig {
protected:
    AdmobControllerTest() {
        // The blanks are deliberate: the SDK must be given "banner-unit", while the load failure
        // warning is expected to quote this text untrimmed, newline included.
        banner.m_unitIdAndroid = "  banner-unit \n";
        banner.m_setTagChild = true;
        inter.m_unitIdAndroid = "inter-unit";
        inter.m_shouldLoad = true;
        inter.m_setTagChild = true;
        reward.m_unitIdAndroid = "reward-unit";
        reward.m_shouldLoad = true;
        reward.m_setTagChild = true;
    }
    // Replaces the previous controller, if there is one. The new one is built before the old is
    // destroyed, so the two exist together for a moment.
    AdmobController& Make(bool hideBanner = false) {
        controller = std::make_unique<AdmobController>(interstitials, rewards, banner, inter, reward, hideBanner);
        controller->SetSystemFunc([this] { return inMenu; }, [this] { return adsOn; });
        return *controller;
    }
    // Eight frames leave room for the whole chain of consent, SDK start and loads. A test that
    // looks just at the first request can pass 1.
    void Start(bool consent, const AdmobTestConfig* config = nullptr, int frames = 8) {
        controller->OnStart(consent, config);
        Frames(frames);
    }
    bool Started() { return sdk().Count("sdk.initialize") > 0; }

    BannerAdmobData banner;
    InterstitialAdmobData inter;
    RewardAdmobData reward;
    std::unique_ptr<AdmobController> controller;
    bool inMenu = false;
    bool adsOn = true;
};

TEST_F(AdmobControllerTest, ConsentDecidesWhetherAdsStartInThisRun) {
    struct Case {
        const char* name;
        bool consentFlag;
        std::optional<AdOutcome> update, form;
        bool formRequired, canRequestAds;
        const char* logged;
        bool started;
    };
    // A failed update or form blocks the start even where canRequestAds is true, and it is logged.
    // A refused form blocks it without an error. In "nothing to ask" the ads start although
    // canRequestAds is false, because no form is required.
    for (const Case& c : std::vector<Case>{
             {"no consent flow", false, {}, {}, true, false, nullptr, true},
             {"nothing to ask", true, {}, {}, false, false, nullptr, true},
             {"update fails", true, AdOutcome::Failed("offline"), {}, false, true, "admob consent error offline", false},
             {"form fails", true, {}, AdOutcome::Failed("gone"), true, true, "admob form error gone", false},
             {"form refused", true, {}, {}, true, false, nullptr, false},
             {"form accepted", true, {}, {}, true, true, nullptr, true},
         }) {
        SCOPED_TRACE(c.name);
        // Each row gets its own App, so the SDK's call counts start at zero and no scripted answer
        // carries over from the row before.
        platform::App fresh;
        AdRig::NewScene();
        platform::Node* root = platform::Node::Create("Ads");
        interstitials = platform::Node::Create("I", root)->AddComponent<AdInterstitialManager>();
        rewards = platform::Node::Create("R", root)->AddComponent<AdRewardManager>();
        platform::AdSdk& s = platform::AdSdk::Of(fresh);
        s.showSeconds = 0;
        s.consentFormRequired = c.formRequired;
        s.canRequestAds = c.canRequestAds;
        if (c.update) s.Script("consent.update", *c.update);
        if (c.form) s.Script("consent.form", *c.form);
        log.Clear();
        Make();
        controller->OnStart(c.consentFlag, nullptr);
        // Steps the row's own App directly, since Frames would step the fixture's.
        for (int i = 0; i < 10; ++i) fresh.Step(kDt);
        EXPECT_EQ(s.Count("consent.update"), c.consentFlag ? 1 : 0);
        EXPECT_EQ(s.Count("sdk.initialize") > 0, c.started);
        EXPECT_EQ(s.Count("banner.create") > 0, c.started);
        EXPECT_EQ(rewards->Rewards().size(), c.started ? 1u : 0u);
        EXPECT_EQ(interstitials->Interstitials().size(), c.started ? 1u : 0u);
        if (c.logged)
            EXPECT_EQ(log.CountContaining(platform::LogLevel::Error, c.logged), 1);
        else
            EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        // The controller is a fixture member and would outlive this row's App, so it has to go
        // before the App does.
        controller.reset();
    }
}

TEST_F(AdmobControllerTest, TheTestConfigurationAddsDebugSettingsOnlyWhenOn) {
    for (bool on : {false, true}) {
        AdmobTestConfig config;
        config.m_testOn = on;
        config.m_testDeviceID = "dev-9";
        sdk().ClearCalls();
        Make();
        // The consent update is expected within the first frame, so nothing after it needs to run.
        Start(true, &config, 1);
        const platform::AdCall* update = sdk().Last("consent.update");
        ASSERT_TRUE(update);
        EXPECT_EQ(update->flags.tagForUnderAgeOfConsent, std::optional<bool>(false));
        // The debug text is present exactly when m_testOn is set; the device ID alone, which is
        // filled in both rounds, must not bring it in.
        EXPECT_EQ(update->detail.empty(), !on) << on;
        if (on) {
            EXPECT_EQ(update->detail.rfind("geography=EEA device=dev-9", 0), 0u);
        }
    }
}

TEST_F(AdmobControllerTest, EveryRequestCarriesItsRecordsChildFlag) {
    for (bool child : {true, false}) {
        SCOPED_TRACE(child);
        banner.m_setTagChild = inter.m_setTagChild = reward.m_setTagChild = child;
        sdk().ClearCalls();
        Make();
        Start(false);
        interstitials->Init(0);
        interstitials->Show();  // spends the ad; its close asks for the next
        Frames(4);
        int requests = 0;
        for (const auto& c : sdk().calls()) {
            if (c.op != "banner.load" && c.op != "interstitial.load" && c.op != "rewarded.load") continue;
            ++requests;
            EXPECT_EQ(c.flags.tagForChildDirectedTreatment, std::optional<bool>(child)) << c.op;
        }
        // One banner load, one rewarded load and two interstitial loads: the first at start and
        // the second after the shown ad closes.
        EXPECT_EQ(requests, 4);
        EXPECT_EQ(sdk().Count("interstitial.load"), 2);
        // The next round registers its interstitial in an empty manager, so Show there spends an
        // ad that carries the new child flag.
        interstitials = platform::Node::Create("Fresh")->AddComponent<AdInterstitialManager>();
    }
}

TEST_F(AdmobControllerTest, TheBannerSitsAtTheBottomAndHidesInTheMenuForGood) {
    // Set before Start, so that the banner finishes loading while the menu is open.
    inMenu = true;
    Make();
    Start(false);
    const platform::AdCall* create = sdk().Last("banner.create");
    ASSERT_TRUE(create);
    EXPECT_EQ(create->unit, "banner-unit") << "surrounding blanks removed";
    EXPECT_EQ(create->detail, "bottom full-width adaptive");
    ASSERT_TRUE(controller->Banner());
    EXPECT_TRUE(controller->BannerLoaded);
    EXPECT_FALSE(controller->Banner()->isVisible()) << "loaded in the menu";
    inMenu = false;
    Frames(10);
    EXPECT_FALSE(controller->Banner()->isVisible()) << "nothing shows it again";
    controller->ShowBanner(true);
    EXPECT_TRUE(controller->Banner()->isVisible());
    adsOn = false;
    // Hiding comes first because the banner is visible here; without it the last check could not
    // tell a refused show from one that worked.
    controller->ShowBanner(false);
    controller->ShowBanner(true);
    EXPECT_FALSE(controller->Banner()->isVisible()) << "shown only while ads are enabled";
}

TEST_F(AdmobControllerTest, ABannerOutsideTheMenuStaysUpAndOneLoadedWithAdsOffIsDestroyed) {
    Make();
    Start(false);
    ASSERT_TRUE(controller->Banner());
    EXPECT_TRUE(controller->Banner()->isVisible());

    sdk().ClearCalls();
    // Ads go off before the second controller starts, so its banner is created and loaded, then
    // dropped once the load is answered.
    adsOn = false;
    Make();
    Start(false);
    EXPECT_FALSE(controller->Banner());
    EXPECT_FALSE(controller->BannerLoaded);
    EXPECT_EQ(sdk().Count("banner.destroy"), 1);
}

TEST_F(AdmobControllerTest, ABannerThatNeverLoadedIsDestroyedOneThatDidIsKept) {
    sdk().Script("banner.load", AdOutcome::Failed("no ads here"));
    Make();
    Start(false);
    // The message ends with the raw unit ID, so the blanks and the line break from the record are
    // part of the match.
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning,
                                  "*****load admob banner  failed : no ads here   banner-unit \n"),
              1);
    EXPECT_FALSE(controller->Banner());
    EXPECT_EQ(sdk().Count("banner.destroy"), 1);
    EXPECT_EQ(interstitials->Interstitials().size(), 1u) << "the providers do not depend on the banner";

    // A failure after a success leaves the banner as it is.
    sdk().ClearCalls();
    Make();
    Start(false);
    ASSERT_TRUE(controller->BannerLoaded);
    // Banner() gives a const view, but the test needs a second load on that same view to get a
    // failure after a success.
    auto* view = const_cast<platform::BannerView*>(controller->Banner());
    sdk().Script("banner.load", AdOutcome::Empty());
    view->LoadAd(platform::AdRequest{});
    Frames(2);
    EXPECT_EQ(controller->Banner(), view);
    EXPECT_EQ(sdk().Count("banner.destroy"), 0);
}

TEST_F(AdmobControllerTest, TheBannerAndProviderFlagsChooseWhatRuns) {
    struct Case {
        bool hideBanner, loadReward, loadInterstitial;
    };
    // The first row leaves out just the banner, the second just the providers, and the third
    // registers the reward alone. SDK start is expected in all three.
    for (const Case& c : std::vector<Case>{{true, true, true}, {false, false, false}, {false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.hideBanner << c.loadReward << c.loadInterstitial);
        reward.m_shouldLoad = c.loadReward;
        inter.m_shouldLoad = c.loadInterstitial;
        // The managers keep the providers registered with them, so each row needs new ones for a
        // size of 1 or 0 to speak for that row.
        platform::Node* root = platform::Node::Create("Fresh");
        interstitials = platform::Node::Create("I", root)->AddComponent<AdInterstitialManager>();
        rewards = platform::Node::Create("R", root)->AddComponent<AdRewardManager>();
        sdk().ClearCalls();
        Make(c.hideBanner);
        Start(false);
        EXPECT_EQ(sdk().Count("sdk.initialize"), 1);
        EXPECT_EQ(sdk().Count("banner.create"), c.hideBanner ? 0 : 1);
        EXPECT_EQ(rewards->Rewards().size(), c.loadReward ? 1u : 0u);
        EXPECT_EQ(interstitials->Interstitials().size(), c.loadInterstitial ? 1u : 0u);
    }
}

TEST_F(AdmobControllerTest, AnswersAfterTheControllerIsGoneAreIgnored) {
    Make();
    controller->OnStart(false, nullptr);
    // No frame has run since OnStart, so the SDK's answer is still pending and arrives when its
    // receiver has been destroyed. It must neither reach the old controller nor go on to create a
    // banner.
    controller.reset();
    Frames(8);
    EXPECT_EQ(sdk().Count("banner.create"), 0);
}

}  // namespace
