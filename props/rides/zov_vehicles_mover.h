#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class ZovVehiclesMove;

// Starts its vehicle on a tap of its "StartVehicles" area, at game start or when a character gets
// in; a second tap may stop it again.
class ZovVehiclesMover : public ZovComponentActive, public IUserInputTap, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovVehiclesMover)

public:
    static constexpr const char* kStartArea = "StartVehicles";

    void Describe(platform::Fields& f) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    platform::Ref<ZovVehiclesMove> m_vehicleMove;
    bool m_moveOnStart = false;
    bool m_moveOnAttachCharacter = true;
    bool m_canTapToStop = false;
};
