// The further networks' providers, registered with the managers as a build choosing them would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outreach/ad_mob_banner.h"
#include "outreach/ad_mob_interstitial.h"
#include "outreach/app_lovin_interstitial.h"
#include "outreach/kidoz_interstitial.h"
#include "outreach/kidoz_reward.h"
#include "outreach/orrin_ad_interstitial.h"
#include "outreach/orrin_ad_reward.h"
#include "outreach/orrin_ads_audience_data.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/orrin_ads.h"
#include "tests/outreach/ad_rig.h"

using ad_rig::AdRig;
using platform::AdOutcome;

namespace {

class Counter : public platform::Behaviour, public IRewardAdListener {
    QLLBY_COMPONENT(Counter)

public:
    void OnRewarded() override { ++rewarded; }
    // A count, so that one reward can be told from two.
    int rewarded = 0;
};

class AdNetworksTest : public AdRig {};

TEST_F(AdNetworksTest, AppLovinAnswersTrueOnlyWithAReadyInterstitialSoTheNextProviderIsTried) {
    interstitials->Init(0);
    // Leaves AppLovin without an ad, the case in which it has to refuse.
    sdk().Script("applovin.interstitial.load", AdOutcome::Empty());
    InterstitialAppLovinData data;
    data.m_unitId = "sdk-key";
    // Order 0 against AdMob's 1 puts AppLovin first, so AdMob can only show after a refusal.
    data.m_showOrder = 0;
    auto lovin = std::make_shared<AppLovinInterstitial>(data);
    InterstitialAdmobData admob;
    admob.m_unitIdAndroid = "admob";
    admob.m_showOrder = 1;
    interstitials->Add(lovin);
    interstitials->Add(AdMobInterstitial::Create(admob));
    Frames(1);
    EXPECT_EQ(sdk().Last("applovin.key")->unit, "sdk-key");
    // The refusal is decided before the SDK is involved, as no show call is recorded. Answering
    // true here would end the manager's search and no ad would appear.
    EXPECT_FALSE(lovin->ShowInterstitial());
    EXPECT_EQ(sdk().Count("applovin.interstitial.show"), 0);
    interstitials->Show();
    EXPECT_EQ(sdk().Last("interstitial.show")->unit, "admob") << "fell through to AdMob";
}

TEST_F(AdNetworksTest, KidozProvidersShowWhenLoadedAndOtherwiseAskForALoad) {
    sdk().Script("kidoz.interstitial.load", AdOutcome::Failed("busy"));
    // The argument is the show order. Construction already asks for an ad, which takes the
    // scripted failure.
    auto inter = std::make_shared<KidozInterstitial>(3);
    auto reward = std::make_shared<KidozReward>(1);
    EXPECT_EQ(inter->Order(), 3);
    EXPECT_EQ(sdk().Count("kidoz.rewarded.load"), 0) << "the rewarded one loads on demand";
    Frames(1);
    // The provider's text is followed directly by the scripted error, without a separator.
    EXPECT_TRUE(log.Contains("failed to load this moronic kidoz adbusy"));
    // Refusing also requests another ad, which is ready one frame later.
    EXPECT_FALSE(inter->ShowInterstitial());
    Frames(1);
    EXPECT_TRUE(inter->ShowInterstitial());
    Frames(3);
    // Three loads: at construction, after the refusal and after the close.
    EXPECT_EQ(sdk().Count("kidoz.interstitial.load"), 3) << "closing asks for the next";

    rewards->Add(reward);
    auto* gift = platform::Node::Create("Gift")->AddComponent<Counter>();
    // Nothing is loaded yet, so this call only triggers the load; the gift has to be requested
    // again once the ad is there.
    rewards->Show(gift);
    EXPECT_EQ(sdk().Count("kidoz.rewarded.load"), 1);
    Frames(1);
    rewards->Show(gift);
    // Long enough for the ad to finish and for the manager's delayed delivery to follow.
    Frames(12);
    EXPECT_EQ(gift->rewarded, 1);
    // The second load prepares the next ad after the one just shown.
    EXPECT_EQ(sdk().Count("kidoz.rewarded.load"), 2);
}

TEST_F(AdNetworksTest, OrrinProvidersInitialiseOnceLoadAndRewardOnlyACompletedRewardedShow) {
    OrrinAdData data;
    data.m_gameIdAndroid = "game-7";
    data.m_showOrder = 2;
    auto inter = OrrinAdInterstitial::Create(data);
    auto reward = OrrinAdReward::Create(data);
    // Neither provider can see an initialised service yet, so each sends its own request.
    EXPECT_EQ(sdk().Count("orrin.initialize"), 2) << "both asked before the first answer";
    Frames(2);
    EXPECT_TRUE(inter->IsReady());
    EXPECT_TRUE(reward->IsReady());
    // The result is dropped on purpose; only the number of initialise calls matters.
    OrrinAdReward::Create(data);
    EXPECT_EQ(sdk().Count("orrin.initialize"), 2) << "an initialised service is not started again";

    rewards->Add(reward);
    auto* gift = platform::Node::Create("Gift")->AddComponent<Counter>();
    rewards->Show(gift);
    Frames(12);
    EXPECT_EQ(gift->rewarded, 1);
    EXPECT_EQ(sdk().Last("orrin.load")->unit, "rewardedVideo") << "the next ad after the show started";

    EXPECT_TRUE(inter->ShowInterstitial());
    // Scripted after the first show has begun, so the failure applies to the next one.
    sdk().Script("orrin.show", AdOutcome::Failed("codec"));
    Frames(3);
    // The return value is ignored, because the failure is reported later and seen in the log.
    inter->ShowInterstitial();
    Frames(2);
    EXPECT_TRUE(log.Contains("orrin ads : Error showing interstitial orrin Ad Unit video: VIDEO_PLAYER_ERROR - codec"));
}

TEST_F(AdNetworksTest, OrrinInitialisationAndLoadFailuresAreLogged) {
    // The provider's data keeps its defaults, since the scripted answer decides the outcome.
    sdk().Script("orrin.initialize", AdOutcome::Failed("bad id"));
    OrrinAdData data;
    auto reward = OrrinAdReward::Create(data);
    Frames(2);
    EXPECT_TRUE(log.Contains("orrin ads : orrin rewarded ads init failed bad id"));
    // With no service running there is no ad to show. The refusal is followed by a load attempt,
    // whose failure is the second message expected.
    EXPECT_FALSE(reward->ShowReward(nullptr));
    Frames(2);
    EXPECT_TRUE(log.Contains("orrin ads : rewarded failed to load "));
}

TEST_F(AdNetworksTest, TheAudienceSetsPrivacyMetadata) {
    struct Case {
        OrrinAdsAudienceTarget target;
        bool amazon;
        // Empty means that no metadata at all is expected, not an empty mode value.
        std::string mode;
    };
    // Family appears twice: without Amazon it sets mode app, with Amazon it sets nothing, just as
    // NonFamily does.
    for (const Case& c : std::vector<Case>{{OrrinAdsAudienceTarget::Family, false, "app"},
                                           {OrrinAdsAudienceTarget::Mixed, false, "mixed"},
                                           {OrrinAdsAudienceTarget::NonFamily, false, ""},
                                           {OrrinAdsAudienceTarget::Family, true, ""}}) {
        // A new App for each row keeps the metadata of one audience from being read in the next,
        // where NonFamily expects none.
        platform::App fresh;
        OrrinAdsAudienceData{c.target}.Init(c.amazon);
        const auto& meta = platform::OrrinAds::Instance().metaData();
        if (c.mode.empty()) {
            EXPECT_TRUE(meta.empty());
        } else {
            EXPECT_EQ(meta.at("privacy").at("mode"), c.mode);
            EXPECT_EQ(meta.at("user").at("nonbehavioral"), "true");
        }
    }
}

TEST_F(AdNetworksTest, TheTopBannerStartsTheSdkAndShowsOnceLoaded) {
    BannerAdmobData data;
    data.m_unitIdAndroid = "top";
    auto top = AdMobBanner::Create(data);
    // Starting the SDK, loading and showing happen over several frames, so the banner is looked at
    // only afterwards.
    Frames(4);
    // ASSERT guards the two dereferences that follow.
    ASSERT_TRUE(top->Banner());
    EXPECT_EQ(top->Banner()->position(), platform::AdPosition::Top);
    EXPECT_TRUE(top->Banner()->isVisible());
    // Visible alone would also hold after repeated shows; the count proves there was exactly one.
    EXPECT_EQ(sdk().Count("banner.show"), 1);
}

}  // namespace
