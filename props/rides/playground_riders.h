#pragma once
// What the rides share: who touched a place, and holding a rider's places shut.
#include "platform/core/node.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_collideable.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

namespace playground {

// The object whose move collider touched the place.
inline ZovObject* RiderOf(const ColliderTriggerData& data) {
    const ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovCollideable* collideable = part ? part->Collideable() : nullptr;
    return collideable ? collideable->Owner() : nullptr;
}

// Registers (or removes) the disabler on every static collider of the object, lifted when the
// object is picked up.
inline void HoldColliders(ZovObject* obj, IUnmoveColliderDisabler* disabler, bool hold) {
    if (!obj) return;
    for (const auto& u : std::vector(obj->ComponentSystem().UnmoveCollider))
        if (auto* collider = dynamic_cast<ZovUnmoveCollider*>(u.Get())) {
            if (hold)
                collider->AddDisabler(disabler, true);
            else
                collider->RemoveDisabler(disabler);
        }
}

}  // namespace playground
