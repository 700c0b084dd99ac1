#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "props/food/chop_option.h"

// Food that falls apart into slices when a knife or grater is dragged over its chopping place.
class ZovChopable : public ZovComponentActive, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovChopable)

public:
    static constexpr const char* kChopPlaceName = "ChopablePlaceColliderPart";
    // How far left or right of the food a slice may land.
    static constexpr float kScatter = 1.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void SpawnCut(CookingUtensil type);

    std::vector<ChopOption> m_chopOptions;

private:
    platform::Ref<ZovGameController> m_gameController;
};
