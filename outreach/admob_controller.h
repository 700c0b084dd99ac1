#pragma once
#include <functional>
#include <string>

#include "outreach/ad_system.h"
#include "platform/core/object.h"

class AdInterstitialManager;
class AdRewardManager;

// Ad unit ids per platform and their flags, authored on the app system.
struct BannerAdmobData {
    std::string m_androidId, m_iosId;
    bool m_isActive = false;
    void Describe(platform::Fields& f);
};
struct InterstitialAdmobData {
    std::string m_androidId, m_iosId;
    bool m_isActive = false;
    void Describe(platform::Fields& f);
};
struct RewardAdmobData {
    std::string m_androidId, m_iosId;
    bool m_isActive = false;
    void Describe(platform::Fields& f);
};

// Drives the ad network for the app: created by the app system when ads run.
class AdmobController {
public:
    using Predicate = std::function<bool()>;

    AdmobController(AdInterstitialManager* interstitial, AdRewardManager* reward, BannerAdmobData banner,
                    InterstitialAdmobData interstitialData, RewardAdmobData rewardData, bool hideBanner);

    void SetSystemFunc(Predicate isInMenu, Predicate shouldShowAds);
    // Without the consent flag the network starts at once; with it, consent is asked first.
    void OnStart(bool admobGDPRActive, const AdmobTestConfig& testConfig);

    bool IsStarted() const { return m_started; }
    bool ConsentRequested() const { return m_consentRequested; }
    bool IsInMenu() const { return m_isInMenu && m_isInMenu(); }
    bool ShouldShowAds() const { return m_shouldShowAds && m_shouldShowAds(); }
    AdInterstitialManager* InterstitialManager() const { return m_interstitial.Get(); }
    AdRewardManager* RewardManager() const { return m_reward.Get(); }
    bool HideBanner() const { return m_hideBanner; }

private:
    platform::Ref<AdInterstitialManager> m_interstitial;
    platform::Ref<AdRewardManager> m_reward;
    BannerAdmobData m_banner;
    InterstitialAdmobData m_interstitialData;
    RewardAdmobData m_rewardData;
    bool m_hideBanner = false;
    Predicate m_isInMenu, m_shouldShowAds;
    bool m_started = false;
    bool m_consentRequested = false;
};
