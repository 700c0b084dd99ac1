/*
 * Hands a produced object to the gravity controller and the particle pool, in two independent
 * calls, so the lack of one system does not stop the other.
 */
#include "props/food/hand_out.h"

#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/gravity/zov_gravity_controller.h"

namespace hand_out {

void ToSurface(ZovGameController* game, ZovObject* obj, ZovSurfacePart* part) {
    if (!game || !obj) return;
    // Without a gravity controller or a part the object is not moved, and the caller gets no sign
    // of it.
    if (auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity));
        gravity && part)
        gravity->ForceAddToSurface(obj, part, "last", true);
}

void Sparkle(ZovGameController* game, ZovObject* obj) {
    auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
    if (!pool || !obj) return;
    pool->PlayParticle("smokePop", obj, true, -1);
    pool->PlayParticle("Sparkle", obj, true, -1);
}

}  // namespace hand_out
