/*
 * Declares a clothing prop that takes part in both the check of a place and the drop on it. The
 * size flag decides who may wear it, and the indices pick the looks that the drop applies.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class WearableClothBottom;
class WearableClothTop;

// Clothes that a character of the right size puts on when they are dropped on its body.
class ZovWearableCloth : public ZovComponentActive, public IMoveColliderTrigger, public IMoveColliderChecker {
    QLLBY_COMPONENT(ZovWearableCloth)

public:
    static constexpr const char* kBodyPart = "Body";

    void Describe(platform::Fields& f) override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) override;

    bool m_isForAdultCharacter = true;
    // For an adult this is the shirt type; for other characters it is the type of their one-piece
    // "cloth".
    int m_topIndex = 1;
    int m_bottomIndex = 1;
    // Chooses whether m_bottomIndex applies to the "skirt" or the "pants" piece; the other is
    // hidden.
    bool m_bottomIsSkirt = false;
    platform::Ref<WearableClothTop> m_top;
    platform::Ref<WearableClothBottom> m_bottom;
};
