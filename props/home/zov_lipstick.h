/*
 * Declares a draggable tool that acts only while dragged over a place; submitting it or leaving
 * the place does nothing.
 */
#pragma once
#include "platform/core/color.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

// A lipstick that colours the mouth of the character it touches.
class ZovLipstick : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovLipstick)

public:
    // Name of the collider part and matched exactly, capital included; the look component is found
    // by a separate ID, "mouth".
    static constexpr const char* kMouthPart = "Mouth";

    void Describe(platform::Fields& f) override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;

    platform::Color m_color = platform::Color::white();
};
