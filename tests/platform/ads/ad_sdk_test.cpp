// The ad network stand-ins: scripted answers, answers only in later frames, the full-screen
// panel, and the record of every call.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_panel.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/app_lovin_sdk.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/consent_form.h"
#include "platform/ads/consent_information.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/kidoz_sdk.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/orrin_ads.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// A scene is made in the constructor, so one exists before a test body puts up the full-screen
// panel, whose label sits on a node. The temporary directory serves the settings test, which
// writes its own project file there.
class AdSdkTest : public AppTest {
protected:
    AdSdkTest() { NewScene(); }
    // Looked up through the fixture's app at each call, so scripts, show time and the call record
    // all belong to that app. A test that builds its own App has to go through AdSdk::Of with that
    // one, or it would script one SDK and read another.
    AdSdk& sdk() { return AdSdk::Of(app); }
    // Sets just the child-directed flag. The load test later finds it in the recorded call, which
    // shows that a request's configuration travels with the load.
    AdRequest ChildRequest() {
        AdRequest r;
        r.configuration.tagForChildDirectedTreatment = true;
        return r;
    }
    TempDir dir;
};

// Wrongly typed settings fall back to the defaults with a warning. In the third row "no" is not a
// boolean, 1 is not a boolean and -2 is not a usable time, so the fills stay true, requests stay
// allowed and the show time stays 3 seconds. The last row has an array where an object belongs and
// ends the same way. A kind that the fill object leaves out, such as the interstitial in the
// second row, keeps its default.
TEST_F(AdSdkTest, SettingsGiveFillConsentAndShowTime) {
    struct Case {
        std::string ads;
        bool bannerFills, interstitialFills, formRequired, canRequest;
        float seconds;
        bool warns;
    };
    for (const Case& c : std::vector<Case>{
             {"", true, true, false, true, 3, false},
             {R"(,"ads":{"fill":{"banner":false},"consentFormRequired":true,"canRequestAds":false,"showSeconds":1.5})",
              false, true, true, false, 1.5f, false},
             {R"(,"ads":{"fill":{"banner":"no"},"canRequestAds":1,"showSeconds":-2})", true, true, false, true, 3, true},
             {R"(,"ads":[true])", true, true, false, true, 3, true},
         }) {
        // The order matters: the log is cleared once the new App exists, so that warnings counted
        // below come from this row, and the project file and resource root are in place before
        // AdSdk::Of is asked for the row's settings.
        App fresh;
        log.Clear();
        // The row's text is spliced in after the scenes array, which is why the non-empty rows
        // begin with a comma. The empty row gives a valid file with no ads entry at all.
        dir.Write("ProjectSettings.json", R"({"scenes":[])" + c.ads + "}");
        Resources::SetRoot(dir.path());
        AdSdk& s = AdSdk::Of(fresh);
        EXPECT_EQ(s.Fills("banner"), c.bannerFills) << c.ads;
        EXPECT_EQ(s.Fills("interstitial"), c.interstitialFills) << c.ads;
        EXPECT_EQ(s.consentFormRequired, c.formRequired) << c.ads;
        EXPECT_EQ(s.canRequestAds, c.canRequest) << c.ads;
        EXPECT_FLOAT_EQ(s.showSeconds, c.seconds) << c.ads;
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns) << c.ads;
        // Nothing is scripted here, so Next falls back on the fill setting: Fill where banners
        // fill and NoFill in the row that turns them off.
        EXPECT_EQ(s.Next("banner.load").kind, c.bannerFills ? AdOutcome::Kind::Fill : AdOutcome::Kind::NoFill);
    }
}

// An answer carries either an ad or an error, and both outcomes that bring no ad still call back
// once. An empty outcome is reported as the error "No fill.", while a failure passes on its
// scripted message.
TEST_F(AdSdkTest, LoadsAnswerInALaterFrameAfterTheirScriptedDelay) {
    struct Case {
        AdOutcome outcome;
        bool ad;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {AdOutcome::Filled(), true, ""},
             {AdOutcome::Empty(), false, "No fill."},
             {AdOutcome::Failed("timeout"), false, "timeout"},
             {AdOutcome::Filled(3), true, ""},
         }) {
        sdk().Script("interstitial.load", c.outcome);
        int answers = 0;
        std::shared_ptr<InterstitialAd> got;
        std::optional<AdError> error;
        // The callback writes to locals of this loop pass by reference, so the answer has to
        // arrive before the pass ends. The steps below see to that.
        InterstitialAd::Load("unit-1", ChildRequest(), [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
            ++answers;
            got = ad;
            error = e;
        });
        EXPECT_EQ(answers, 0) << "never inside the call";
        // A delay of d frames means an answer in frame d + 1. With no delay this steps 1 frame and
        // the answer is there; with a delay of 3 it steps 1 + 3 - 1 = 3 frames, finds nothing yet,
        // and the extra step below brings the answer in the fourth.
        Step(1 + c.outcome.delayFrames - (c.outcome.delayFrames > 0 ? 1 : 0));
        if (c.outcome.delayFrames > 0) {
            EXPECT_EQ(answers, 0) << "not before its delay";
            Step(1);
        }
        ASSERT_EQ(answers, 1);
        EXPECT_EQ(static_cast<bool>(got), c.ad);
        EXPECT_EQ(error ? error->message : "", c.error);
        const AdCall* call = sdk().Last("interstitial.load");
        ASSERT_TRUE(call);
        EXPECT_EQ(call->unit, "unit-1");
        EXPECT_EQ(call->flags.tagForChildDirectedTreatment, std::optional<bool>(true));
    }
}

// Follows one rewarded ad from load to reward. The close event is raised before the reward
// callback, so game code that resumes on close can't yet count on the reward.
TEST_F(AdSdkTest, AShownAdIsALabelledPanelThatClosesThenRaisesClosedAndTheReward) {
    sdk().showSeconds = 0.5f;
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("r", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    Step(1);
    ASSERT_TRUE(ad);
    std::vector<std::string> order;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { order.push_back("closed"); });
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show([&](Reward) { order.push_back("reward"); });
    EXPECT_TRUE(sdk().isShowingFullScreen());
    EXPECT_EQ(sdk().fullScreenLabel(), "Rewarded ad");
    EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    Step(1);
    AdPanel* panel = sdk().panel();
    ASSERT_TRUE(panel);
    // A Ref turns false when its node is destroyed, so it can be tested after the panel has gone,
    // when a raw pointer would dangle.
    Ref<Node> panelNode(panel->node());
    EXPECT_EQ(panel->node()->GetComponentInChildren<Text>()->text(), "Rewarded ad");
    // With 0.5 seconds to show, 21 frames in all leave the panel up and the 15 after them take it
    // down. At sixty frames a second the limit would be 30 frames, between those two marks.
    Step(20);
    EXPECT_TRUE(order.empty()) << "still on screen";
    Step(15);
    EXPECT_FALSE(sdk().isShowingFullScreen());
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "reward"}));
    EXPECT_FALSE(panelNode) << "the panel is gone";

    // A scripted show error puts nothing up.
    std::shared_ptr<InterstitialAd> inter;
    InterstitialAd::Load("i", AdRequest{}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { inter = a; });
    Step(1);
    // The show is scripted apart from the load, so the ad loads normally and fails only when
    // shown. The attempt still goes into the call record, as the count below checks.
    sdk().Script("interstitial.show", AdOutcome::Failed("broken"));
    inter->Show();
    EXPECT_FALSE(sdk().isShowingFullScreen());
    EXPECT_EQ(sdk().Count("interstitial.show"), 1);
}

// Reads pixels back instead of trusting the panel's layout. The four samples lie 2 pixels in from
// the corners of the 320 by 240 screen and must be dark with more blue than red. The middle row,
// from x 100 to 219, must hold at least one bright pixel, which can only be lettering on so dark a
// panel.
TEST_F(AdSdkTest, ThePanelCoversTheWholeScreenWithItsLabel) {
    Screen::SetResolution(app, 320, 240);
    Renderer& renderer = Renderer::Of(app);
    sdk().ShowFullScreen("Ad", nullptr);
    Step(1);
    auto shot = renderer.Capture();
    ASSERT_TRUE(shot);
    int panel = 0, label = 0;
    for (auto [x, y] : {std::pair{2, 2}, std::pair{317, 2}, std::pair{2, 237}, std::pair{317, 237}}) {
        const Color32 c = shot->GetPixel32(x, y);
        panel += c.r < 60 && c.b > c.r;
    }
    for (int x = 100; x < 220; ++x) {
        const Color32 c = shot->GetPixel32(x, 120);
        label += c.r > 200 && c.g > 200;
    }
    EXPECT_EQ(panel, 4) << "every corner is the panel";
    EXPECT_GT(label, 0) << "the label is drawn across the middle";
}

// With a show time of 0 the close would come within the next few frames. Destroy is called before
// any of them runs, so the four steps give a late close event every chance to arrive, and none
// may.
TEST_F(AdSdkTest, ADestroyedAdHearsNothingMore) {
    sdk().showSeconds = 0;
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("i", AdRequest{}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
    Step(1);
    int closed = 0;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    ad->Show();
    ad->Destroy();
    Step(4);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(sdk().Count("interstitial.destroy"), 1);
}

// A loaded banner becomes visible without a call to Show; Hide and Show then switch it at once,
// with no frame in between.
TEST_F(AdSdkTest, BannerLoadsShowsItselfAndReportsFailures) {
    auto banner = BannerView::Create("b1", AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
                                     AdPosition::Bottom);
    EXPECT_EQ(sdk().Last("banner.create")->detail, "bottom full-width adaptive");
    int loaded = 0;
    std::vector<std::string> failures;
    banner->OnBannerAdLoaded.Subscribe([&] { ++loaded; });
    banner->OnBannerAdLoadFailed.Subscribe([&](AdError e) { failures.push_back(e.message); });
    banner->LoadAd(ChildRequest());
    EXPECT_FALSE(banner->isVisible());
    Step(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->isVisible());
    banner->Hide();
    EXPECT_FALSE(banner->isVisible());
    banner->Show();
    EXPECT_TRUE(banner->isVisible());

    // Scripted outcomes for one operation form a queue: the first load takes the failure and the
    // second takes the empty answer, which the order of the messages confirms.
    sdk().Script("banner.load", AdOutcome::Failed("no network"));
    sdk().Script("banner.load", AdOutcome::Empty());
    banner->LoadAd(AdRequest{});
    banner->LoadAd(AdRequest{});
    Step(1);
    EXPECT_EQ(failures, (std::vector<std::string>{"no network", "No fill."}));

    // The script is used up by now, so this load would fill by default. That makes the unchanged
    // loaded count the work of Destroy, which drops an answer still on its way. The load itself
    // stays in the record: one filled, two failed and this one make 4.
    banner->LoadAd(AdRequest{});
    banner->Destroy();
    Step(2);
    EXPECT_EQ(loaded, 1) << "no answer after Destroy";
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(sdk().Count("banner.load"), 4);
}

// An empty update or form outcome leaves the answer to the settings. Whether ads may be requested
// depends on how far the flow got: a failed update or a failed form refuses them even though the
// setting allows them, and the setting's refusal counts once a form was required. The test
// geography row forces a form where debug settings are honoured; elsewhere no form is needed and
// requests are allowed in spite of the setting.
TEST_F(AdSdkTest, ConsentFollowsTheScriptTheSettingsAndTheDebugGeography) {
    struct Case {
        const char* name;
        std::optional<AdOutcome> update, form;
        bool formRequired, canRequestAds, eea;
        std::string updateError, formError;
        bool panel, canRequest;
    };
    const bool debug = AdSdk::DebugSettingsHonoured();
    for (const Case& c : std::vector<Case>{
             {"no form needed", {}, {}, false, true, false, "", "", false, true},
             {"update fails", AdOutcome::Failed("offline"), {}, false, true, false, "offline", "", false, false},
             {"form fails", {}, AdOutcome::Failed("form gone"), true, true, false, "", "form gone", false, false},
             {"form shown, ads allowed", {}, {}, true, true, false, "", "", true, true},
             {"form shown, ads refused", {}, {}, true, false, false, "", "", true, false},
             {"test geography", {}, {}, false, false, true, "", "", debug, !debug},
         }) {
        SCOPED_TRACE(c.name);
        // Each row gets its own app, so consent reached in one row can't answer for the next. The
        // consent calls take no app as an argument, yet their record and panel are read from this
        // app's SDK.
        App fresh;
        NewScene();
        AdSdk& s = AdSdk::Of(fresh);
        s.showSeconds = 0;
        s.consentFormRequired = c.formRequired;
        s.canRequestAds = c.canRequestAds;
        if (c.update) s.Script("consent.update", *c.update);
        if (c.form) s.Script("consent.form", *c.form);
        ConsentRequestParameters params;
        if (c.eea) params.ConsentDebugSettings = ConsentDebugSettings{DebugGeography::EEA, {"dev-1"}};
        std::optional<AdError> updateError, formError;
        bool formAnswered = false, panelSeen = false;
        ConsentInformation::Update(params, [&](std::optional<AdError> e) {
            updateError = e;
            // The form is requested only after a clean update. A failed update therefore leaves
            // formAnswered false, which is checked against the expected update error below.
            if (e) return;
            ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<AdError> fe) {
                formError = fe;
                formAnswered = true;
            });
        });
        for (int i = 0; i < 6; ++i) {
            fresh.Step(1.0f / 60);
            // Sampled after each frame because a show time of 0 lets the panel come and go within
            // the six steps; a single look at the end would miss it.
            panelSeen |= s.isShowingFullScreen();
        }
        EXPECT_EQ(updateError ? updateError->message : "", c.updateError);
        EXPECT_EQ(formError ? formError->message : "", c.formError);
        EXPECT_EQ(formAnswered, c.updateError.empty());
        EXPECT_EQ(panelSeen, c.panel);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequest);
        const AdCall* update = s.Last("consent.update");
        ASSERT_TRUE(update);
        EXPECT_EQ(update->flags.tagForUnderAgeOfConsent, std::optional<bool>(false));
        if (c.eea) {
            EXPECT_EQ(update->detail, std::string("geography=EEA device=dev-1") + (debug ? "" : " (ignored: release build)"));
        }
    }
}

// The start is scripted with a delay of 2, so two frames stay silent and the third answers. Work
// queued with ExecuteInUpdate from inside that answer waits for the following frame instead of
// running in the same one.
TEST_F(AdSdkTest, SdkStartAndExecutorAnswerInLaterFrames) {
    std::vector<std::string> order;
    MobileAds::SetRequestConfiguration(RequestConfiguration{true, false});
    sdk().Script("sdk.initialize", AdOutcome::Filled(2));
    MobileAds::Initialize([&](InitializationStatus) {
        order.push_back("init");
        MobileAdsEventExecutor::ExecuteInUpdate([&] { order.push_back("executed"); });
    });
    Step(2);
    EXPECT_TRUE(order.empty());
    Step(1);
    EXPECT_EQ(order, std::vector<std::string>{"init"});
    Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"init", "executed"}));
    EXPECT_EQ(sdk().Last("sdk.configuration")->flags.tagForChildDirectedTreatment, std::optional<bool>(true));
}

// The interstitial waits for an explicit show, while the rewarded ad was loaded with auto-show and
// goes up as soon as it fills. Three steps let it finish before the interstitial is shown. Here
// the reward comes before the close, the reverse of the RewardedAd order above. Showing uses up
// the loaded interstitial at once.
TEST_F(AdSdkTest, KidozLoadsShowsAndRewards) {
    sdk().showSeconds = 0;
    KidozSdk& k = KidozSdk::Instance();
    std::vector<std::string> events;
    k.interstitialOnLoadFail.Subscribe([&](std::string m) { events.push_back("fail " + m); });
    k.interstitialClose.Subscribe([&] { events.push_back("closed"); });
    k.onRewardedDone.Subscribe([&] { events.push_back("rewarded"); });
    k.rewardedClose.Subscribe([&] { events.push_back("rewarded closed"); });
    sdk().Script("kidoz.interstitial.load", AdOutcome::Failed("gone"));
    k.loadInterstitialAd(false);
    Step(1);
    EXPECT_FALSE(k.getIsInterstitialLoaded());
    k.showInterstitial();
    EXPECT_FALSE(sdk().isShowingFullScreen()) << "nothing loaded";
    k.loadInterstitialAd(false);
    k.loadRewardedAd(true);
    Step(1);
    EXPECT_TRUE(k.getIsInterstitialLoaded());
    EXPECT_TRUE(sdk().isShowingFullScreen()) << "the rewarded ad shows itself";
    Step(3);
    k.showInterstitial();
    EXPECT_FALSE(k.getIsInterstitialLoaded());
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"fail gone", "rewarded", "rewarded closed", "closed"}));
    EXPECT_EQ(sdk().Last("kidoz.rewarded.load")->detail, "autoShow");
}

// InitializeSdk starts the first interstitial load by itself, which is why one load is recorded
// without any being asked for. The scripted empty answer leaves nothing ready, so the show does
// nothing, and a second initialisation starts no further load.
TEST_F(AdSdkTest, AppLovinIsReadyOnlyWithALoadedInterstitial) {
    sdk().showSeconds = 0;
    AppLovinSdk& a = AppLovinSdk::Instance();
    a.SetSdkKey("key-1");
    sdk().Script("applovin.interstitial.load", AdOutcome::Empty());
    a.InitializeSdk();
    Step(1);
    EXPECT_FALSE(a.IsInterstitialReady());
    a.ShowInterstitial();
    EXPECT_FALSE(sdk().isShowingFullScreen());
    a.InitializeSdk();
    EXPECT_EQ(sdk().Count("applovin.interstitial.load"), 1) << "initialised once";
}

// Turns each callback into one line of text so that a whole session can be compared as a list.
// Some arguments are left out: a failed load or show keeps its placement and error code but not
// the message, and a completion state is written as its number.
struct OrrinRecorder : IOrrinAdsListener {
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(const std::string&, const std::string& m) override { heard.push_back("init failed " + m); }
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, const std::string& e, const std::string&) override {
        heard.push_back("load failed " + p + " " + e);
    }
    void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnShowClick(const std::string& p) override { heard.push_back("click " + p); }
    void OnShowComplete(const std::string& p, OrrinAdsShowCompletionState s) override {
        heard.push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
    }
    void OnShowFailure(const std::string& p, const std::string& e, const std::string&) override {
        heard.push_back("failure " + p + " " + e);
    }
};

// The show before initialisation is answered with NOT_READY, ahead of the init answer.
// Initialisation and loading each need a frame before the next call can build on them.
TEST_F(AdSdkTest, OrrinInitialisesLoadsShowsAndSetsMetadata) {
    sdk().showSeconds = 0;
    OrrinAds& o = OrrinAds::Instance();
    auto l = std::make_shared<OrrinRecorder>();
    o.Show("video", l);
    o.Initialize("game-1", false, l);
    EXPECT_FALSE(o.isInitialized());
    Step(1);
    EXPECT_TRUE(o.isInitialized());
    o.Load("rewardedVideo", l);
    Step(1);
    o.Show("rewardedVideo", l);
    Step(3);
    o.SetMetaData("privacy", "mode", "app");
    EXPECT_EQ(l->heard, (std::vector<std::string>{"failure video NOT_READY", "init", "loaded rewardedVideo",
                                                  "start rewardedVideo", "complete rewardedVideo 1"}));
    EXPECT_EQ(o.metaData().at("privacy").at("mode"), "app");

    // A listener that is gone hears nothing.
    o.Load("video", l);
    // The listener is released while its load is still pending. The load must finish all the same,
    // so readiness does not depend on anybody listening.
    l.reset();
    Step(1);
    EXPECT_TRUE(o.IsLoaded("video"));
}

}  // namespace
