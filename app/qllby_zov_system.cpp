/*
 * Connects the app's saved settings, music, ads and promotion services to the scene flow.
 * StartSystem has to run first: it looks up the services and keeps them as references, and the
 * later calls test those references and skip the work of a service that is absent. Each finished
 * scene change then passes through OnChangeScene, where the rate prompt is settled before the
 * interstitial count because it can suppress it. The sound and music switches read and write the
 * managers' volumes directly, with no on/off flag of their own.
 */
#include "app/qllby_zov_system.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "outreach/ad_interstitial_manager.h"
#include "outreach/ad_reward_manager.h"
#include "outreach/ad_system.h"
#include "outreach/banner_cross_promo_manager.h"
#include "outreach/banner_cross_promo_view.h"
#include "outreach/cross_promo_manager.h"
#include "outreach/rate_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/device.h"
#include "play/persistence/zov_persister.h"

QLLBY_REGISTER_COMPONENT(QllbyZovSystem);

QllbyZovSystem::QllbyZovSystem() = default;
QllbyZovSystem::~QllbyZovSystem() = default;

void QllbyZovSystem::Describe(platform::Fields& f) {
    ZovSystem::Describe(f);
    QLLBY_FIELDS(f, m_adsOn, m_rewardAdmob, m_interstitialAdsFrequency, m_interstitialAdmob, m_bannerAdmob,
                 m_hideBanner);
}

template <class T>
T* QllbyZovSystem::FetchedOutreach(T* found, const char* what) {
    // The insert succeeds only the first time a name is seen, so a repeated start does not list it
    // again. With the ad system and the rate-game manager absent, the text becomes "ad system,
    // rate-game manager". The pointer is returned unchanged, so callers still have to handle null.
    if (!found && m_reportedMissing.insert(what).second)
        m_missingOutreach += (m_missingOutreach.empty() ? "" : ", ") + std::string(what);
    return found;
}

void QllbyZovSystem::StartSystem(RuvoEngine* engine) {
    m_adsSystem = FetchedOutreach(FindSystem<AdSystem>(engine), "ad system");
    AdSystem* ads = m_adsSystem.Get();
    m_interstitialManager = ads ? m_required(ads->GetManager<AdInterstitialManager>(), "interstitial manager") : nullptr;

    m_persisters = m_required(FindSystem<GamePersisters>(engine), "persister registry");
    m_zovPersister = m_persisters ? m_required(m_persisters->GetPersister<ZovPersister>(), "app persister") : nullptr;
    AudioSystem* audio = m_required(FindSystem<AudioSystem>(engine), "audio system");
    m_bgmManager = audio ? m_required(audio->GetManager<BgmManager>(), "music manager") : nullptr;
    m_sfxManager = audio ? m_required(audio->GetManager<SfxManager>(), "sound-effect manager") : nullptr;
    // Without the persister the managers keep the volumes they already have.
    if (ZovPersister* persister = m_zovPersister.Get()) {
        if (BgmManager* bgm = m_bgmManager.Get()) bgm->SetVolume(persister->BGMVolume());
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->SetVolume(persister->SoundVolume());
    }

    m_crossPromoManager = FetchedOutreach(FindSystem<CrossPromoManager>(engine), "cross-promotion manager");
    if (CrossPromoManager* promo = m_crossPromoManager.Get()) promo->m_isSystemAdsOn = ShouldShowAds();
    m_rategameManager = FetchedOutreach(FindSystem<RateGameManager>(engine), "rate-game manager");
    m_bannerCrossPromo = FetchedOutreach(FindSystem<BannerCrossPromoManager>(engine), "banner cross-promotion");
    if (!m_missingOutreach.empty()) {
        platform::Log::Info("QllbyZovSystem: not in this build, so skipped: ", m_missingOutreach);
        // Only the text is emptied; m_reportedMissing keeps the names, which is what prevents a
        // second report.
        m_missingOutreach.clear();
    }
    if (BannerCrossPromoManager* banner = m_bannerCrossPromo.Get()) banner->m_isSystemAdsOn = ShouldShowAds();

    // With ads off or no ad system the AdMob controller is never created here, so Admob() returns
    // null and its callers must check for that.
    if (!ShouldShowAds() || !ads) return;
    AdRewardManager* reward = m_required(ads->GetManager<AdRewardManager>(), "rewarded-ad manager");
    m_interstitialManager = ads->GetManager<AdInterstitialManager>();
    AdInterstitialManager* interstitial = m_interstitialManager.Get();
    // An interstitial manager that is already initialized ends the setup, so a repeated start
    // neither initializes it twice nor replaces the running controller.
    if (!interstitial || interstitial->HasInitialized()) return;
    interstitial->Init(m_interstitialAdsFrequency);
    m_admobController = std::make_unique<AdmobController>(interstitial, reward, m_bannerAdmob, m_interstitialAdmob,
                                                          m_rewardAdmob, m_hideBanner);
    // The callbacks hold a Ref instead of a bare pointer and answer false once the system is gone.
    // They are installed before OnStart so that the controller has them from its first step.
    platform::Ref<QllbyZovSystem> self(this);
    m_admobController->SetSystemFunc([self] { return self && self->IsInSceneMenu(); },
                                     [self] { return self && self->ShouldShowAds(); });
    m_admobController->OnStart(m_admobGDPRActive, ads->m_admobTestConfig.get());
}

void QllbyZovSystem::OnSceneTransition(int, int) {
    BannerCrossPromoManager* banner = m_bannerCrossPromo.Get();
    if (!banner || !banner->IsActive()) return;
    if (BannerCrossPromoView* view = banner->m_bannerView.Get()) view->Hide();
}

void QllbyZovSystem::OnChangeScene(int index) {
    // The old index must be saved before it is overwritten. Starting from 0, loading scene 2 gives
    // previous 0 and current 2; going back to the menu gives previous 2 and current 0.
    m_prevSceneIndex = m_currentSceneIndex;
    m_currentSceneIndex = index;
    bool rateAsked = false;
    if (RateGameManager* rate = m_rategameManager.Get(); rate && rate->m_checkCounterOnChangeScene) {
        // A change that brings up the prompt is not counted itself, and rateAsked also keeps it
        // out of the interstitial count below.
        if (rate->IsExceedCounter()) {
            rate->Show(false);
            rateAsked = true;
        } else if (!rate->IsStopShowRate()) {
            rate->AddCount();
        }
    }
    if (BgmManager* bgm = m_bgmManager.Get())
        bgm->ChangeBGM(index, m_zovPersister ? m_zovPersister->GameSceneName : std::string());
    if (ShouldShowAds() && !rateAsked)
        if (AdInterstitialManager* interstitial = m_interstitialManager.Get()) interstitial->AddInterval();
}

bool QllbyZovSystem::IsSoundOn() const { return m_sfxManager && m_sfxManager->Volume() > 0; }

void QllbyZovSystem::SetIsSoundOn(bool on) {
    // Switching on sets full volume and does not restore an earlier level: a volume of 0.4
    // switched off and on again ends at 1.0.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->SetVolume(on ? 1.0f : 0.0f);
}

bool QllbyZovSystem::IsBGMOn() const { return m_bgmManager && m_bgmManager->Volume() > 0; }

void QllbyZovSystem::SetIsBGMOn(bool on) {
    if (BgmManager* bgm = m_bgmManager.Get()) bgm->SetVolume(on ? 1.0f : 0.0f);
}

const std::string& QllbyZovSystem::MoreGameLink() const {
    // An iOS build's link must lead to its own store.
    if (platform::Device::platform() == platform::RuntimePlatform::IPhone) return MoreIOS1;
    // The Amazon flag matters only off iOS, since the platform check above has already returned.
    return IsAmazon ? MoreAmazon : MoreAndroid1;
}

bool QllbyZovSystem::BannerCrossPromoIsActive() const { return m_bannerCrossPromo && m_bannerCrossPromo->IsActive(); }

void QllbyZovSystem::DestroyBanner(BannerCrossPromoView* banner) {
    if (!banner) return;
    banner->Hide();
    // The whole node is destroyed, so everything else attached to it goes with the view.
    platform::Object::Destroy(banner->node());
}
