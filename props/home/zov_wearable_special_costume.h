/*
 * Declares a costume prop that acts when submitted to a place and ignores leaving and dragging.
 * One index says which costume it gives, and the draggable found at init is kept for other code to
 * read.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class ZovDraggable;

// A whole-body costume that a character puts on when it is dropped on its body.
class ZovWearableSpecialCostume : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovWearableSpecialCostume)

public:
    // Name of the parent node under which the costume counts as hanging and cannot be worn.
    static constexpr const char* kStandPlace = "SpecialSuitPlace";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    ZovDraggable* Draggable() const { return m_draggable.Get(); }

    int m_specialCostumeIndex = 1;

private:
    platform::Ref<ZovDraggable> m_draggable;
};
