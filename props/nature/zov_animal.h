#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class ZovGameController;

// Marks a play object as an animal; food dropped into its "MouthEat" place is swallowed.
class ZovAnimal : public ZovComponentActive, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovAnimal)

public:
    static constexpr const char* kMouthPlace = "MouthEat";

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    // Whether the object carries this component.
    static bool IsAnimal(ZovObject* obj);

private:
    platform::Ref<ZovGameController> m_gameController;
};
