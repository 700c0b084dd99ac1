#pragma once
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

// A part of a build-it-together toy: once put into its base it stays there.
class ZovPartCombinePart : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovPartCombinePart)

public:
    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    // No longer tapped or dragged out.
    void OnStick();
};
