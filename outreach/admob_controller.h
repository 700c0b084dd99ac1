#pragma once
#include <functional>
#include <memory>
#include <string>

#include "outreach/admob_data.h"
#include "platform/core/object.h"

class AdInterstitialManager;
class AdRewardManager;
class AdmobTestConfig;
namespace platform {
class BannerView;
}  // namespace platform

// Runs the AdMob consent flow, starts the SDK, puts up the bottom banner and registers the
// AdMob interstitial and rewarded providers with the managers. Made by the app system when ads
// are enabled.
class AdmobController {
public:
    using Predicate = std::function<bool()>;

    AdmobController(AdInterstitialManager* interstitialManager, AdRewardManager* rewardManager,
                    BannerAdmobData bannerAdmobData, InterstitialAdmobData interstitialAdmobData,
                    RewardAdmobData rewardAdmobData, bool isHideBanner);
    ~AdmobController();

    void SetSystemFunc(Predicate isInSceneMenu, Predicate shouldShowAds);
    // Without the consent flag the SDK starts at once; with it, consent comes first.
    void OnStart(bool admobGDPRActive, const AdmobTestConfig* testConfig);
    // Nothing unless a loaded banner exists; false hides it, true shows it while ads are enabled.
    void ShowBanner(bool show);
    static void DestroyBanner(const std::shared_ptr<platform::BannerView>& banner);

    bool BannerLoaded = false;
    bool IsInSceneMenu() const { return m_isInSceneMenu && m_isInSceneMenu(); }
    bool ShouldShowAds() const { return m_shouldShowAds && m_shouldShowAds(); }
    AdInterstitialManager* InterstitialManager() const { return m_interstitialManager.Get(); }
    AdRewardManager* RewardManager() const { return m_rewardManager.Get(); }
    const platform::BannerView* Banner() const { return m_banner.get(); }
    bool HideBanner() const { return m_hideBanner; }

private:
    void StartSdk();
    void SetUpAds();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const std::string& message);

    bool m_hideBanner = false;
    std::shared_ptr<platform::BannerView> m_banner;
    BannerAdmobData m_bannerAdmobData;
    InterstitialAdmobData m_interstitialAdmobData;
    RewardAdmobData m_rewardAdmobData;
    platform::Ref<AdInterstitialManager> m_interstitialManager;
    platform::Ref<AdRewardManager> m_rewardManager;
    Predicate m_isInSceneMenu, m_shouldShowAds;
    // SDK answers that come after the controller is gone find this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
