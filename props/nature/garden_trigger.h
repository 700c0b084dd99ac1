/*
 * Walks from a drop's trigger data to the object that owns the place, giving null as soon as a
 * link is missing.
 */
#pragma once
// The object whose place part a dragged prop's trigger data names.
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

namespace garden {

inline ZovObject* PlaceOwner(const ColliderTriggerData& data) {
    ZovUnmoveColliderPart* part = data.collidedPart2.Get();
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

// Null means either no owner or an owner without a T; callers cannot tell which.
template <class T>
T* OnPlaceOwner(const ColliderTriggerData& data) {
    ZovObject* owner = PlaceOwner(data);
    return owner ? owner->ComponentSystem().GetComponent<T>() : nullptr;
}

}  // namespace garden
