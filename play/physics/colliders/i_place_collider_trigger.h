#pragma once
#include "play/physics/colliders/collider_trigger_data.h"

class IMoveColliderTrigger;

// The owner of a place, told of objects dragged over, taken from and submitted into its parts.
class IPlaceColliderTrigger {
public:
    virtual ~IPlaceColliderTrigger() = default;
    virtual void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) = 0;
    virtual void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) = 0;
    virtual void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) = 0;
};
