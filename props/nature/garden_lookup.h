#pragma once
// The play-scene services the garden props reach through their game controller.
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"

namespace garden {

inline ZovRuntimeObjectCreator* Creator(const ZovGameController* game) {
    return game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
}

inline ZovDestructionController* Destruction(const ZovGameController* game) {
    return game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction))
                : nullptr;
}

inline ZovGeneralParticlePool* Particles(const ZovGameController* game) {
    return game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
}

// The object whose moving part a place callback reports, or null.
inline ZovObject* Dropped(const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* movePart = colliderData.collidedPart1.Get();
    ZovMoveCollider* mover = movePart ? movePart->MoveCollider() : nullptr;
    return mover ? mover->Owner() : nullptr;
}

// Trashes the object through the scene's destruction controller, or destroys it outside a play scene.
inline void Trash(const ZovGameController* game, ZovObject* object) {
    if (!object) return;
    if (ZovDestructionController* destruction = Destruction(game))
        destruction->ToTrash(object);
    else
        platform::Object::Destroy(object->node());
}

}  // namespace garden
