/*
 * Turns off a part's own tap area once it is in a toy, either when it is placed on one or when
 * ZovPartCombine finds it inside at the start.
 */
#include "props/general/zov_part_combine_part.h"

#include "platform/data/component_registry.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/zov_part_combine.h"

QLLBY_REGISTER_COMPONENT(ZovPartCombinePart);

// The toy is reached from the collider part that was hit, through its collider to the owner. A
// null on the way, or an owner without ZovPartCombine, leaves the part's tap area as it was.
void ZovPartCombinePart::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    ZovUnmoveCollider* place = part ? part->UnmoveCollider() : nullptr;
    ZovObject* base = place ? place->Owner() : nullptr;
    if (base && base->ComponentSystem().GetComponent<ZovPartCombine>()) OnStick();
}

void ZovPartCombinePart::OnStick() {
    ZovObject* owner = Owner();
    if (platform::Collider2D* tap = owner ? owner->Parts().TapArea() : nullptr) tap->SetEnabled(false);
}
