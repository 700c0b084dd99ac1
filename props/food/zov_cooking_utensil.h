/*
 * Declares a draggable tool that carries its kind for others to read and acts by itself only when
 * a drag starts. The place callbacks and the end of a drag are there to satisfy the interfaces and
 * do nothing.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/food/cooker_type.h"

class SfxManager;

// A knife or grater; the food it is dragged onto reads its kind to know the cut.
class ZovCookingUtensil : public ZovComponentActive,
                          public IMoveColliderTrigger,
                          public IStartDragListener,
                          public IEndDragListener {
    QLLBY_COMPONENT(ZovCookingUtensil)

public:
    static constexpr const char* kKnifeSfx = "knife_slide";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartDrag() override;
    void OnEndDrag() override {}
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    // Listed in Describe; stays Knife unless the described data sets another kind.
    CookingUtensil m_utensilType = CookingUtensil::Knife;

private:
    // Filled by InitComponent and possibly empty, so OnStartDrag checks it.
    platform::Ref<SfxManager> m_sfxManager;
};
