/*
 * Brings up AdMob: it settles consent when told to, starts the SDK, then creates the bottom banner
 * and hands the reward and interstitial providers to their managers. Control runs from OnStart
 * through StartSdk to SetUpAds, mostly by callbacks, and afterwards the banner's load events
 * decide whether it is kept. Those callbacks carry a weak copy of m_life beside the raw this and
 * do nothing once it has expired.
 */
#include "outreach/admob_controller.h"

#include "outreach/ad_interstitial_manager.h"
#include "outreach/ad_mob_interstitial.h"
#include "outreach/ad_mob_reward.h"
#include "outreach/ad_reward_manager.h"
#include "outreach/admob_test_config.h"
#include "platform/ads/ad_error.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/consent_form.h"
#include "platform/ads/consent_information.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/log.h"

namespace {
// Cuts blanks from both ends; text of blanks alone gives an empty string. For " ab " the first
// kept index is 1 and the last 2, so substr(1, 2) returns "ab".
std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}
}  // namespace

AdmobController::AdmobController(AdInterstitialManager* interstitialManager, AdRewardManager* rewardManager,
                                 BannerAdmobData bannerAdmobData, InterstitialAdmobData interstitialAdmobData,
                                 RewardAdmobData rewardAdmobData, bool isHideBanner)
    : m_hideBanner(isHideBanner),
      m_bannerAdmobData(std::move(bannerAdmobData)),
      m_interstitialAdmobData(std::move(interstitialAdmobData)),
      m_rewardAdmobData(std::move(rewardAdmobData)),
      m_interstitialManager(interstitialManager),
      m_rewardManager(rewardManager) {}

AdmobController::~AdmobController() = default;

void AdmobController::SetSystemFunc(Predicate isInSceneMenu, Predicate shouldShowAds) {
    m_isInSceneMenu = std::move(isInSceneMenu);
    m_shouldShowAds = std::move(shouldShowAds);
}

void AdmobController::OnStart(bool admobGDPRActive, const AdmobTestConfig* testConfig) {
    if (!admobGDPRActive) {
        StartSdk();
        return;
    }
    platform::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    // Test mode has the consent service treat the listed device as located in the EEA, so the form
    // can be tried from elsewhere.
    if (testConfig && testConfig->m_testOn)
        parameters.ConsentDebugSettings =
            platform::ConsentDebugSettings{platform::DebugGeography::EEA, {testConfig->m_testDeviceID}};
    std::weak_ptr<int> life = m_life;
    platform::ConsentInformation::Update(parameters, [this, life](std::optional<platform::AdError> error) {
        if (!life.lock()) return;
        // An error here or in the form below ends the start: StartSdk is not reached and no ads
        // are set up.
        if (error) {
            platform::Log::Error("admob consent error ", error->GetMessage());
            return;
        }
        platform::ConsentForm::LoadAndShowConsentFormIfRequired([this, life](std::optional<platform::AdError> formError) {
            if (!life.lock()) return;
            if (formError) {
                platform::Log::Error("admob form error ", formError->GetMessage());
                return;
            }
            // A form step without an error is not yet a permission; CanRequestAds has the last
            // word.
            if (platform::ConsentInformation::CanRequestAds()) StartSdk();
        });
    });
}

void AdmobController::StartSdk() {
    std::weak_ptr<int> life = m_life;
    platform::MobileAds::Initialize([this, life](platform::InitializationStatus) {
        if (!life.lock()) return;
        // The setup waits for the frame update, and the controller may go away in between, hence
        // the second check of life.
        platform::MobileAdsEventExecutor::ExecuteInUpdate([this, life] {
            if (life.lock()) SetUpAds();
        });
    });
}

void AdmobController::SetUpAds() {
    if (!m_hideBanner) {
        platform::AdRequest request;
        request.configuration.tagForChildDirectedTreatment = m_bannerAdmobData.m_setTagChild;
        m_banner = platform::BannerView::Create(
            Trimmed(m_bannerAdmobData.UnitId()),
            platform::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(platform::AdSize::FullWidth),
            platform::AdPosition::Bottom);
        std::weak_ptr<int> life = m_life;
        // Both handlers are attached before LoadAd, so that no result can arrive unheard.
        m_banner->OnBannerAdLoaded.Subscribe([this, life] {
            if (life.lock()) OnBannerLoaded();
        });
        m_banner->OnBannerAdLoadFailed.Subscribe([this, life](platform::AdError error) {
            if (life.lock()) OnBannerLoadFailed(error.GetMessage());
        });
        m_banner->LoadAd(request);
    }
    // A provider starts loading as soon as it is created, so it is created only if its record asks
    // for it and its manager still exists.
    if (m_rewardAdmobData.m_shouldLoad)
        if (AdRewardManager* reward = m_rewardManager.Get()) reward->Add(AdMobReward::Create(m_rewardAdmobData));
    if (m_interstitialAdmobData.m_shouldLoad)
        if (AdInterstitialManager* interstitial = m_interstitialManager.Get())
            interstitial->Add(AdMobInterstitial::Create(m_interstitialAdmobData));
}

void AdmobController::OnBannerLoaded() {
    // Asked when the banner arrives, since the answer may have changed during the load. A refusal
    // destroys the banner, and later ShowBanner calls return early on the null pointer.
    if (ShouldShowAds()) {
        BannerLoaded = true;
        if (IsInSceneMenu()) ShowBanner(false);
        return;
    }
    DestroyBanner(m_banner);
    m_banner = nullptr;
}

void AdmobController::OnBannerLoadFailed(const std::string& message) {
    platform::Log::Warning("*****load admob banner  failed : ", message, " ", m_bannerAdmobData.UnitId());
    // A failure after an earlier success keeps the banner that already loaded; only without one is
    // the view discarded.
    if (BannerLoaded) return;
    DestroyBanner(m_banner);
    m_banner = nullptr;
}

void AdmobController::ShowBanner(bool show) {
    if (!BannerLoaded || !m_banner) return;
    // Hiding needs no permission, while showing asks ShouldShowAds each time; a refused show
    // leaves the banner as it was.
    if (!show)
        m_banner->Hide();
    else if (ShouldShowAds())
        m_banner->Show();
}

void AdmobController::DestroyBanner(const std::shared_ptr<platform::BannerView>& banner) {
    if (!banner) return;
    banner->Hide();
    banner->Destroy();
}
