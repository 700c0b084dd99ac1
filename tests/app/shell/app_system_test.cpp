// The app system's start-up and scene-change duties with and without the ad, promotion and
// rate services on the engine object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/qllby_zov_system.h"
#include "outreach/ad_interstitial_manager.h"
#include "outreach/ad_system.h"
#include "outreach/banner_cross_promo_manager.h"
#include "outreach/banner_cross_promo_view.h"
#include "outreach/cross_promo_manager.h"
#include "outreach/rate_game_manager.h"
#include "outreach/rate_persister.h"
#include "platform/ads/ad_sdk.h"
#include "platform/device/device.h"
#include "tests/app/shell/shell_rig.h"

using namespace shell_rig;

namespace {

// Tests write templates first and call Start last, because the systems take their settings from
// the templates when the menu loads. SetUp lays down a default set; a test that needs other values
// calls Banner or Rate again before Start. Start then caches plain pointers to the systems on the
// engine object, so after that object is destroyed they must not be used until Start has run
// again.
class AppSystemTest : public ShellRig {
protected:
    void SetUp() override {
        ShellRig::SetUp();
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Rate", "components": [{"type": "RatePersister"}]},
                         {"name": "Banner", "components": [{"type": "BannerCrossPromoPersister"}]}]})");
        res.Write("Templates/Systems/Ads.json", R"({"name": "Ads",
            "components": [{"type": "AdSystem", "m_admobTestConfig": "Settings/AdmobTest"}],
            "children": [{"name": "Interstitial", "components": [{"type": "AdInterstitialManager"}]},
                         {"name": "Reward", "components": [{"type": "AdRewardManager"}]}]})");
        // The first test looks for this device ID in the consent request, which shows that the
        // file named by m_admobTestConfig was read.
        res.Write("Settings/AdmobTest.json", R"({"m_testOn": true, "m_testDeviceID": "dev1"})");
        res.Write("Templates/Systems/Promo.json", R"({"name": "Promo", "components": [{"type": "CrossPromoManager"}]})");
        Banner("http://127.0.0.1:9/feed.json");
        Rate(3);
    }
    void TearDown() override {
        // The device state is static, so a platform set by one test would otherwise still hold in
        // the next.
        platform::Device::Reset();
        ShellRig::TearDown();
    }
    // Nothing listens on port 9: every feed request fails at once.
    void Banner(const std::string& feedUrl) {
        // The URL is spliced in between two raw strings without escaping, so it must hold no
        // quotes or backslashes. The view is a child in the same template and is tied to the
        // manager by name.
        res.Write("Templates/Systems/Banner.json", R"({"name": "Banner",
            "components": [{"type": "BannerCrossPromoManager", "m_isActive": true, "m_jsonUrlAndroid": ")" + feedUrl +
                                                       R"(", "m_bannerView": {"ref": "View", "component": "BannerCrossPromoView"}}],
            "children": [{"name": "View", "components": [{"type": "RectTransform"}, {"type": "BannerCrossPromoView"}]}]})");
    }
    void Rate(int showCounter) {
        // The prompt starts inactive, so finding it active later proves that the rate manager
        // showed it.
        res.Write("Templates/Systems/Rate.json",
                  R"({"name": "Rate", "components": [{"type": "RateGameManager", "m_checkCounterOnChangeScene": true,
                  "m_viewObj": {"ref": "Prompt"}, "m_showCounter": )" +
                      std::to_string(showCounter) + R"(}], "children": [{"name": "Prompt", "active": false}]})");
    }
    // The menu with the app system (ads on or off) and, when `services`, every ad, promotion
    // and rate service.
    void Start(bool adsOn, bool services = true, bool consent = false) {
        // Written anew on each Start, since the flags differ between tests; it has to be in place
        // before StartMenu loads the scene that names it.
        res.Write("Templates/Systems/App.json", std::string(R"({"name": "App", "components": [{"type": "QllbyZovSystem",
            "m_adsOn": )") + (adsOn ? "true" : "false") +
                                                    R"(, "m_admobGDPRActive": )" + (consent ? "true" : "false") +
                                                    R"(, "m_interstitialAdmob": {"m_unitIdAndroid": "inter", "m_shouldLoad": true}}]})");
        // The list is the inside of a JSON array: quoted paths with commas between them.
        // Persisters come first and the app system after the optional services.
        std::string list = R"("Templates/Systems/Persisters")";
        if (services)
            list += R"(, "Templates/Systems/Ads", "Templates/Systems/Promo", "Templates/Systems/Banner",
                       "Templates/Systems/Rate")";
        list += R"(, "Templates/Systems/App", "Templates/Systems/SceneTransitionManager")";
        StartMenu(list);
        platform::AdSdk::Of(app).showSeconds = 0;
        system = engine->GetSystem<QllbyZovSystem>();
        // A failed ASSERT leaves only Start, not the test that called it, so the pointers filled
        // below would keep their former values.
        ASSERT_TRUE(system);
        // Without the services these three pointers stay null, and Interval() must not be called
        // then, as it goes through `interstitial`.
        if (services) {
            interstitial = engine->GetSystem<AdSystem>()->GetManager<AdInterstitialManager>();
            rate = engine->GetSystem<RateGameManager>();
            ratePersister = engine->GetSystem<GamePersisters>()->GetPersister<RatePersister>();
        }
    }
    // Loads the map and the play scene by turns, `n` times.
    void ChangeScenes(int n) {
        // Each call begins again with the map: i = 0 loads Map, i = 1 Gameplay, i = 2 Map. Two
        // calls with n = 1 therefore load Map twice running, and both count as changes. The three
        // frames after each request give the load and the systems' reaction to it time to happen.
        for (int i = 0; i < n; ++i) {
            app.scenes().LoadScene(i % 2 ? "Gameplay" : "Map");
            Step(3, kDt);
        }
    }
    // A running total for the SDK of this app, so tests compare it with all the ads shown so far
    // and not with those of the last step.
    int Interstitials() { return platform::AdSdk::Of(app).Count("interstitial.show"); }
    // Zero has two readings: no counter has been made yet, as with ads off, or the counter has
    // just been put back after an ad.
    int Interval() const { return interstitial->Interval() ? interstitial->Interval()->Cur : 0; }

    QllbyZovSystem* system = nullptr;
    AdInterstitialManager* interstitial = nullptr;
    RateGameManager* rate = nullptr;
    RatePersister* ratePersister = nullptr;
};

TEST_F(AppSystemTest, WithAdsOnTheControllerIsMadeOnceAndEveryFourthCountedChangeShowsAnInterstitial) {
    // This test makes eight counted changes in all, far below 100, so the rate prompt takes none
    // of them away from the interstitial count.
    Rate(100);
    Start(true, true, true);
    AdmobController* admob = system->Admob();
    ASSERT_TRUE(admob);
    // The consent and initialisation calls get a few frames to go through before they are counted.
    Step(4, kDt);
    platform::AdSdk& sdk = platform::AdSdk::Of(app);
    EXPECT_EQ(sdk.Count("consent.update"), 1);
    EXPECT_EQ(sdk.Count("sdk.initialize"), 1);
    ASSERT_TRUE(sdk.Last("consent.update"));
    // rfind with position 0 matches only at the start, so this is a prefix check and whatever
    // follows the device ID is left open.
    EXPECT_EQ(sdk.Last("consent.update")->detail.rfind("geography=EEA device=dev1", 0), 0u)
        << "the ad system's test configuration reaches the consent request";
    EXPECT_EQ(interstitial->Interstitials().size(), 1u);
    EXPECT_EQ(admob->InterstitialManager(), interstitial);
    EXPECT_TRUE(admob->IsInSceneMenu());
    EXPECT_TRUE(admob->ShouldShowAds());
    EXPECT_TRUE(engine->GetSystem<CrossPromoManager>()->m_isSystemAdsOn);
    EXPECT_TRUE(engine->GetSystem<BannerCrossPromoManager>()->m_isSystemAdsOn);
    EXPECT_TRUE(interstitial->HasInitialized());

    // The engine has already started the system once; a second start must find the manager
    // initialised and keep the same controller.
    system->StartSystem(engine);
    EXPECT_EQ(system->Admob(), admob) << "an initialised interstitial manager makes no second controller";

    // The menu's own load, in which the engine object was made, is the first counted change.
    EXPECT_EQ(Interval(), 1);
    // The count stands at 1 from the menu, so two changes bring it to 3 with no ad. The next is
    // the fourth: it shows the ad and puts the count back to 0. Four more changes then earn the
    // second ad.
    ChangeScenes(2);
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_FALSE(admob->IsInSceneMenu());
    ChangeScenes(1);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(Interval(), 0);
    ChangeScenes(4);
    EXPECT_EQ(Interstitials(), 2);
}

TEST_F(AppSystemTest, WithAdsOffNothingIsSetUpAndNoChangeCounts) {
    // All the services are present here, so what stays unset below is down to the ads flag and not
    // to a missing manager.
    Start(false);
    EXPECT_FALSE(system->Admob());
    EXPECT_FALSE(engine->GetSystem<CrossPromoManager>()->m_isSystemAdsOn);
    EXPECT_FALSE(engine->GetSystem<BannerCrossPromoManager>()->m_isSystemAdsOn);
    EXPECT_FALSE(interstitial->HasInitialized());
    // Eight changes are twice the four that earn an ad when ads are on.
    ChangeScenes(8);
    EXPECT_EQ(Interval(), 0);
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(AppSystemTest, ARatePromptTakesTheChangeInPlaceOfTheInterstitialCount) {
    // Rating stopped once the threshold was reached: the prompt stays hidden, yet the change
    // still goes to it.
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        // With a threshold of 2 the menu load makes the rate count 1 and the first change makes it
        // 2, while the interstitial count goes up alongside. The change after that finds the
        // threshold reached and belongs to the prompt, so the interstitial count stays at 2.
        Rate(2);
        Start(true);
        EXPECT_EQ(ratePersister->RateGameCount(), 1) << "the menu's own load counts";
        ChangeScenes(1);
        EXPECT_EQ(ratePersister->RateGameCount(), 2);
        EXPECT_EQ(Interval(), 2);
        // Set only now, after the count has reached the threshold; this is the case where the
        // change is still taken although no prompt appears and the count stays at 2.
        ratePersister->SetStopRateGame(stopped);
        ChangeScenes(1);
        EXPECT_EQ(rate->m_viewObj->activeSelf(), !stopped);
        EXPECT_EQ(ratePersister->RateGameCount(), stopped ? 2 : 0) << "showing resets the count";
        EXPECT_EQ(Interval(), 2) << "the interstitial is not advanced";
        if (!stopped) {
            ChangeScenes(1);
            EXPECT_EQ(ratePersister->RateGameCount(), 1);
            EXPECT_EQ(Interval(), 3);
        }
        // A fresh run for the next case.
        platform::Object::DestroyImmediate(engine->gameObject());
    }
}

TEST_F(AppSystemTest, MissingServicesAreReportedOnceAndTheirDutiesSkipped) {
    Start(true, false);
    // A second start on top of the engine's own: a message written per start instead of per run
    // would be counted twice below.
    system->StartSystem(engine);
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, "QllbyZovSystem: no audio system"), 1);
    // Builds without the outreach systems say so once, quietly, in one line.
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info,
                                  "QllbyZovSystem: not in this build, so skipped: ad system, cross-promotion manager, "
                                  "rate-game manager, banner cross-promotion"),
              1);
    for (const char* what : {"ad system", "cross-promotion manager", "rate-game manager", "banner cross-promotion"})
        EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, what), 0) << what;
    system->StartSystem(engine);
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "QllbyZovSystem: not in this build"), 1) << "once per run";
    EXPECT_FALSE(system->Admob());
    ChangeScenes(4);
    // Four loads end on Gameplay, since the last has i = 3, and the index is still tracked without
    // any of the services.
    EXPECT_EQ(system->CurrentSceneIndex(), 2);
    EXPECT_FALSE(system->BannerCrossPromoIsActive());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(AppSystemTest, ASwitchHidesTheBannerOnlyWhenItIsActive) {
    for (bool withList : {true, false}) {
        SCOPED_TRACE(withList);
        Banner(withList ? "http://127.0.0.1:9/feed.json" : "");
        platform::Resources::UnloadAll();  // the template is read afresh
        Start(true);
        auto* banner = engine->GetSystem<BannerCrossPromoManager>();
        BannerCrossPromoView* view = banner->m_bannerView.Get();
        // Nothing answers the feed request, so the view has to be switched on by hand for there to
        // be something to hide.
        view->node()->SetActive(true);  // as a saved feed would show it
        EXPECT_EQ(system->BannerCrossPromoIsActive(), withList);
        // No frame is stepped before the check, so the hiding has to happen inside ToScene itself.
        ASSERT_TRUE(engine->GetSystem<SceneTransitionManager>()->ToScene("Map"));
        EXPECT_EQ(view->node()->activeSelf(), !withList);
        platform::Object::DestroyImmediate(engine->gameObject());
    }
}

TEST_F(AppSystemTest, TheMoreGamesLinkFollowsTheStoreAndTheDevice) {
    Start(false, false);
    struct Case {
        platform::RuntimePlatform platform;
        bool amazon;
        // Points at the system's own field, so the table holds no copy of the links and is valid
        // only as long as `system` is.
        const std::string* link;
    };
    // The Amazon flag matters on Android only: the iPhone rows expect the same link with it on and
    // off, and an unlisted platform falls back to the Android link.
    const std::vector<Case> cases{
        {platform::RuntimePlatform::Android, false, &system->MoreAndroid1},
        {platform::RuntimePlatform::Android, true, &system->MoreAmazon},
        {platform::RuntimePlatform::Other, false, &system->MoreAndroid1},
        {platform::RuntimePlatform::IPhone, false, &system->MoreIOS1},
        {platform::RuntimePlatform::IPhone, true, &system->MoreIOS1},
    };
    for (const Case& c : cases) {
        platform::Device::SetPlatform(c.platform);
        system->IsAmazon = c.amazon;
        EXPECT_EQ(system->MoreGameLink(), *c.link) << static_cast<int>(c.platform) << " " << c.amazon;
    }
    // If two of the links were equal, a wrong choice between them would pass the table above
    // unnoticed.
    EXPECT_NE(system->MoreIOS1, system->MoreAndroid1);
    EXPECT_NE(system->MoreAmazon, system->MoreAndroid1);
}

}  // namespace
