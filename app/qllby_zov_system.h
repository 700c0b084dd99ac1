#pragma once
#include <memory>
#include <set>
#include <string>

#include "app/zov_system.h"
#include "framework/engine/lookup.h"
#include "outreach/admob_controller.h"
#include "platform/core/object.h"

class AdInterstitialManager;
class AdSystem;
class BannerCrossPromoManager;
class BannerCrossPromoView;
class BgmManager;
class CrossPromoManager;
class GamePersisters;
class RateGameManager;
class SfxManager;
class ZovPersister;

// The app's system: applies the saved volumes and the ads setting at start, hides the promotion
// banner when a switch begins, and after each scene load counts the change for the rate prompt
// and the interstitials and picks the music. The switches of the main menu change the live
// volumes only; a new run starts from the save. A service missing from the engine object is
// reported once and its duty skipped.
class QllbyZovSystem : public ZovSystem {
    QLLBY_COMPONENT(QllbyZovSystem)

public:
    QllbyZovSystem();
    ~QllbyZovSystem() override;

    void Describe(platform::Fields& f) override;
    void StartSystem(RuvoEngine* engine) override;
    void OnSceneTransition(int from, int to) override;
    void OnChangeScene(int index) override;

    bool ShouldShowAds() const { return m_adsOn; }
    // Build index 0 is the main menu.
    bool IsInSceneMenu() const { return m_currentSceneIndex == 0; }
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);
    bool IsBGMOn() const;
    void SetIsBGMOn(bool on);
    const std::string& MoreGameLink() const;
    bool BannerCrossPromoIsActive() const;
    void DestroyBanner(BannerCrossPromoView* banner);
    int PrevSceneIndex() const { return m_prevSceneIndex; }
    int CurrentSceneIndex() const { return m_currentSceneIndex; }
    AdmobController* Admob() const { return m_admobController.get(); }

    std::string MoreAndroid1 = "https://play.google.com/store/apps/developer?id=Qllby";
    std::string MoreIOS1 = "https://apps.apple.com/developer/qllby/id0";
    std::string MoreAmazon = "amzn://apps/android?s=Qllby";
    bool m_adsOn = false;
    RewardAdmobData m_rewardAdmob;
    int m_interstitialAdsFrequency = 3;
    InterstitialAdmobData m_interstitialAdmob;
    BannerAdmobData m_bannerAdmob;
    bool m_hideBanner = false;

private:
    // For the outreach systems (ads, cross-promotion, rating, banner), which builds may leave
    // out: a missing one is named in one information line with the others, not warned about.
    template <class T>
    T* FetchedOutreach(T* found, const char* what);

    int m_prevSceneIndex = 0;
    int m_currentSceneIndex = 0;
    platform::Ref<AdSystem> m_adsSystem;
    platform::Ref<AdInterstitialManager> m_interstitialManager;
    platform::Ref<BgmManager> m_bgmManager;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<GamePersisters> m_persisters;
    platform::Ref<ZovPersister> m_zovPersister;
    platform::Ref<CrossPromoManager> m_crossPromoManager;
    platform::Ref<BannerCrossPromoManager> m_bannerCrossPromo;
    platform::Ref<RateGameManager> m_rategameManager;
    std::unique_ptr<AdmobController> m_admobController;
    // Each missing service is reported once per system.
    RequiredServices m_required{"QllbyZovSystem", " on the engine object; its duty is skipped"};
    std::set<std::string> m_reportedMissing;
    std::string m_missingOutreach;
};
