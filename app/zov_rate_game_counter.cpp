/*
 * Passes matching scene events to the rate-game manager as counts, then asks it whether the
 * threshold has been reached. The manager holds the count, so this component keeps no tally of its
 * own.
 */
#include "app/zov_rate_game_counter.h"

#include "framework/engine/lookup.h"
#include "outreach/rate_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovRateGameCounter);

void ZovRateGameCounter::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_onAddCount, m_onExceedMaxEv);
}

void ZovRateGameCounter::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_system = FindSystem<RateGameManager>(sceneStarter);
    if (!m_system)
        platform::Log::Warning("ZovRateGameCounter on ", node()->name(), ": no rate-game manager; nothing counts");
}

bool ZovRateGameCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& entry : m_onAddCount) {
        // The first match returns, so an event that fits two entries still counts once.
        if (!entry.Matches(ev, scope, false)) continue;
        if (RateGameManager* system = m_system.Get()) {
            system->AddCount();
            // The test follows AddCount, so the event just counted is included in it.
            if (system->IsExceedCounter() && m_onExceedMaxEv.IsSendable()) BroadcastEvent(m_onExceedMaxEv);
        }
        // A match is reported as handled even when there is no manager to count it.
        return true;
    }
    return false;
}
