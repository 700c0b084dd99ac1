/*
 * Declares a hand-held prop that reacts only to the submit of a placement: leaving a place and
 * dragging are answered with empty bodies, and the sound manager is held through a Ref.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class SfxManager;

// A toy joystick that beeps when a character takes it in a hand.
class ZovJoystick : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovJoystick)

public:
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

private:
    platform::Ref<SfxManager> m_sfxManager;
};
