#pragma once
#include "play/physics/colliders/collider_trigger_data.h"

class IPlaceColliderTrigger;

// The dragged object, told the same moments as the place, always just before it.
class IMoveColliderTrigger {
public:
    virtual ~IMoveColliderTrigger() = default;
    virtual void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) = 0;
    virtual void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) = 0;
    virtual void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) = 0;
};
