#include "outreach/admob_controller.h"

#include "outreach/ad_interstitial_manager.h"
#include "outreach/ad_reward_manager.h"
#include "platform/core/log.h"
#include "platform/data/fields.h"

namespace {
template <class T>
void DescribeUnits(platform::Fields& f, T& d) {
    f.Field("m_androidId", d.m_androidId);
    f.Field("m_iosId", d.m_iosId);
    f.Field("m_isActive", d.m_isActive);
}
}  // namespace

void BannerAdmobData::Describe(platform::Fields& f) { DescribeUnits(f, *this); }
void InterstitialAdmobData::Describe(platform::Fields& f) { DescribeUnits(f, *this); }
void RewardAdmobData::Describe(platform::Fields& f) { DescribeUnits(f, *this); }

AdmobController::AdmobController(AdInterstitialManager* interstitial, AdRewardManager* reward, BannerAdmobData banner,
                                 InterstitialAdmobData interstitialData, RewardAdmobData rewardData, bool hideBanner)
    : m_interstitial(interstitial),
      m_reward(reward),
      m_banner(std::move(banner)),
      m_interstitialData(std::move(interstitialData)),
      m_rewardData(std::move(rewardData)),
      m_hideBanner(hideBanner) {}

void AdmobController::SetSystemFunc(Predicate isInMenu, Predicate shouldShowAds) {
    m_isInMenu = std::move(isInMenu);
    m_shouldShowAds = std::move(shouldShowAds);
}

void AdmobController::OnStart(bool admobGDPRActive, const AdmobTestConfig& testConfig) {
    if (admobGDPRActive) {
        m_consentRequested = true;
        if (testConfig.m_isTest)
            platform::Log::Info("AdmobController: consent asked for test device '", testConfig.m_testDeviceId,
                                "' in a test geography");
    }
    m_started = true;
}
