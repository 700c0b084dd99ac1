/*
 * Plays a configured, tinted effect with its sound when a matching event arrives, by way of the
 * game controller's particle pool.
 */
#include "play/engine/particles/zov_particle_player.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/particles/zov_general_particle_pool.h"

QLLBY_REGISTER_COMPONENT(ZovParticlePlayer);

void ZovParticlePlayer::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particleName, m_particleColor, m_playParticle, m_placement);
}

void ZovParticlePlayer::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    // Kept for OnReceiveEvent, which plays nothing while this is empty.
    m_gameController = GameController();
}

// The base class sees each event first, but its result does not affect the answer given here.
bool ZovParticlePlayer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!m_playParticle.Matches(ev, scope, false)) return false;
    ZovGameController* game = m_gameController.Get();
    // The tinted overload belongs to the concrete pool, hence the cast; another kind of pool gives
    // null.
    auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
    // (0, 0) is local to the placement, so the effect appears right at that node.
    if (pool) pool->PlayParticle(m_particleName, platform::Vector2{0, 0}, m_particleColor, m_placement.Get(), true);
    // A matched event counts as received even if no pool was there to play it.
    return true;
}
