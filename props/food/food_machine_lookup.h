/*
 * Wraps the lookups and null checks that machine code would otherwise repeat at each contact or
 * hand-out. A missing controller, part or particle system gives null or no action, so callers test
 * just the final result. Nothing is cached: each call asks the game controller or the contact data
 * again. In that data collidedPart1 is the moving side and collidedPart2 the fixed place.
 */
#pragma once
// What the café and kitchen machines reach through their game controller and their contacts.
#include <string_view>

#include "platform/core/node.h"
#include "platform/particles/particle_system.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/layers/zov_layer_controller.h"

namespace food_machine {

inline ZovRuntimeObjectCreator* Creator(const ZovGameController* game) {
    // The cast also yields null for a creator of another class, so one null test by the caller
    // covers both cases.
    return game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
}

inline ZovLayerController* Layers(const ZovGameController* game) {
    return game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
}

inline void Trash(const ZovGameController* game, ZovObject* object) {
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    // Without a destruction controller the object is left as it was, and the caller is not told.
    if (destruction && object) destruction->ToTrash(object);
}

// The object whose moving part a place callback reports, or null.
inline ZovObject* MovedObject(const ColliderTriggerData& data) {
    // Checks neither the place nor the type; use DraggedAt where those matter.
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    return mover ? mover->Owner() : nullptr;
}

// That object, when the touched place part has exactly this name and the object counts as `type`.
inline ZovObject* DraggedAt(const ColliderTriggerData& data, std::string_view partName, ObjectType type) {
    ZovUnmoveColliderPart* place = data.collidedPart2.Get();
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    // The order counts: mover and checker must be known to exist before CheckInheritance uses
    // them. The name has to match in full, so "Slot1" does not pass for "Slot".
    if (!place || place->node()->name() != partName || !mover || !data.checker ||
        !data.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, type))
        return nullptr;
    return mover->Owner();
}

inline void PlayOrStop(platform::ParticleSystem* particles, bool on) {
    if (!particles) return;
    if (on)
        particles->Play();
    else
        particles->Stop();
}

}  // namespace food_machine
