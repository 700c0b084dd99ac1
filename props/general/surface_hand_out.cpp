/*
 * Puts an item on a tray through the game's gravity controller, then plays two effects on it; the
 * two steps do not depend on each other.
 */
#include "props/general/surface_hand_out.h"

#include "platform/core/log.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"

void HandOutOnSurface(ZovGameController* game, ZovObject* item, ZovSurfacePart* tray) {
    if (!game || !item) return;
    // The cast gives null when the controller is absent or of another type; that is logged, and
    // the effects below still play.
    if (auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)))
        gravity->ForceAddToSurface(item, tray, "last", true);
    else
        platform::Log::Warning("HandOutOnSurface: no gravity controller to put ", item->ObjectId, " on its tray");
    if (auto* pool = dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get())) {
        pool->PlayParticle("smokePop", item, true);
        pool->PlayParticle("Sparkle", item, true);
    }
}
