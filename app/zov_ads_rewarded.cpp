/*
 * Joins two separate moments: a scene event that requests an ad, and the ad manager's later call
 * to OnRewarded. The matched entry's event is kept in m_onRewardedEv to bridge them. InitComponent
 * must have looked up the services before OnStartGame, which decides from them whether to send the
 * rewards without a request.
 */
#include "app/zov_ads_rewarded.h"

#include "app/qllby_zov_system.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "outreach/ad_reward_manager.h"
#include "outreach/ad_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovAdsRewarded);

void AdsRewardedEv::Describe(platform::Fields& f) {
    BaseReceiverEv::Describe(f);
    f.Field("m_onRewardedEv", m_onRewardedEv);
}

void ZovAdsRewarded::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    f.Field("m_shouldWatchEvs", m_shouldWatchEvs);
}

void ZovAdsRewarded::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    AdSystem* ads = engine ? engine->GetSystem<AdSystem>() : nullptr;
    // Each lookup rests on the one before it, so a null starter leaves both references null and
    // GrantsAtStart returns true.
    m_rewardManager = ads ? ads->GetManager<AdRewardManager>() : nullptr;
    m_system = engine ? engine->GetSystem<QllbyZovSystem>() : nullptr;
    if (!m_rewardManager || !m_system)
        platform::Log::Warning("ZovAdsRewarded on ", node()->name(), ": no ",
                               m_system ? "rewarded-ad manager" : "app system", "; its rewards are granted at start");
}

// The null tests come first, so ShouldShowAds is called only when there is a system to ask.
bool ZovAdsRewarded::GrantsAtStart() const { return !m_rewardManager || !m_system || !m_system->ShouldShowAds(); }

void ZovAdsRewarded::OnStartGame() {
    ZovComponentActive::OnStartGame();
    if (!GrantsAtStart()) return;
    // Each sendable entry is granted here, whereas OnReceiveEvent stops at its first match.
    for (AdsRewardedEv& entry : m_shouldWatchEvs)
        if (entry.m_onRewardedEv.IsSendable()) BroadcastEvent(entry.m_onRewardedEv);
}

bool ZovAdsRewarded::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const AdsRewardedEv& entry : m_shouldWatchEvs) {
        if (!entry.Matches(ev, scope, false)) continue;
        if (AdRewardManager* manager = m_rewardManager.Get()) manager->Show(this);
        m_onRewardedEv = entry.m_onRewardedEv;
        return true;
    }
    return false;
}

void ZovAdsRewarded::OnRewarded() {
    // The optional stays empty until an entry has matched, so a reward that arrives before then
    // sends nothing.
    if (m_onRewardedEv && m_onRewardedEv->IsSendable()) {
        // A copy is sent because the broadcast can lead back to OnReceiveEvent, which may
        // overwrite m_onRewardedEv while the event is still in use.
        BaseSenderEv ev = *m_onRewardedEv;
        BroadcastEvent(ev);
    }
}
