/*
 * Hands out objects prepared under a scene node. Initialize rebuilds the waiting list from that
 * node, and SpawnFirst takes from its front, so Initialize has to run before the first spawn.
 */
#include "props/general/spawner_pool.h"

#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"

void SpawnerPool::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_id, m_sceneNodePool); }

void SpawnerPool::Initialize() {
    // Cleared before the node check, so a missing pool node leaves an empty list, not a stale one.
    ObjectsList.clear();
    platform::Node* pool = m_sceneNodePool.Get();
    if (!pool) return;
    for (ZovObject* obj : pool->GetComponentsInChildren<ZovObject>(true)) ObjectsList.emplace_back(obj);
}

ZovObject* SpawnerPool::SpawnFirst(ZovGameController* game, ZovUnmoveColliderPart* place) {
    while (!ObjectsList.empty() && !ObjectsList.front()) ObjectsList.erase(ObjectsList.begin());
    // Entries whose object is gone were dropped above, so the front is now a living object or
    // there is none.
    if (ObjectsList.empty()) return nullptr;
    ZovObject* obj = ObjectsList.front().Get();
    ObjectsList.erase(ObjectsList.begin());
    if (game)
        if (auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)))
            gravity->ForceAddToSurface(obj, platform::CachedCast<ZovSurfacePart>(place), "last", true);
    // Done even without a game, in which case the placing and the effects are skipped.
    obj->node()->SetActive(true);
    if (auto* particles = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
        particles->PlayParticle("smokePop", obj, true, -1);
        particles->PlayParticle("Sparkle", obj, true, -1);
    }
    return obj;
}
