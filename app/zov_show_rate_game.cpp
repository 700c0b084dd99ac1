/*
 * Forwards the first matching scene event to the rate-game manager as a request to show its
 * prompt. The manager is looked up once at setup, and without it events are still matched but
 * nothing is shown.
 */
#include "app/zov_show_rate_game.h"

#include "framework/engine/lookup.h"
#include "outreach/rate_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovShowRateGame);

void ZovShowRateGame::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_shouldShowRateGame, m_isCheckCounter);
}

void ZovShowRateGame::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_system = FindSystem<RateGameManager>(sceneStarter);
    if (!m_system)
        platform::Log::Warning("ZovShowRateGame on ", node()->name(), ": no rate-game manager; nothing shows");
}

bool ZovShowRateGame::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& entry : m_shouldShowRateGame) {
        if (!entry.Matches(ev, scope, false)) continue;
        // The flag is passed on unchanged, which leaves the threshold decision to the manager.
        if (RateGameManager* system = m_system.Get()) system->Show(m_isCheckCounter);
        // The result tells the caller that an entry matched, not that a prompt appeared.
        return true;
    }
    return false;
}
