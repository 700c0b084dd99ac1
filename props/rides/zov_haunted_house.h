#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "props/rides/haunted_house_path.h"
#include "props/rides/haunted_house_sortable.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovHauntedHouseSpawner;

// The ghost train: an occupied wagon drives from waypoint to waypoint, slotted among the house's
// layers so that walls hide it and it passes in front of them, and keeps circling while
// occupied; the scares go off as it comes near. Nothing is saved.
class ZovHauntedHouse : public ZovComponentActive, public IUpdateableComponent, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovHauntedHouse)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    void ChangeLayer(int index);
    void FirstMove();
    void StartDestination(int index);
    void ReachDestination();

    int DesIndex() const { return m_desIndex; }
    bool HasCharacter() const { return m_hasCharacter; }
    platform::Node* ActiveLayer() const { return m_activeLayer.Get(); }
    const std::vector<HauntedHouseSortable>& SortableData() const { return m_sortableData; }

    platform::Ref<platform::Node> m_wagon;
    platform::Ref<platform::Node> m_sortables;
    float m_wagonSpeed = 2;
    std::vector<HauntedHousePath> m_path;
    std::vector<platform::Ref<platform::Node>> m_wagonLayers;
    std::vector<platform::Ref<ZovHauntedHouseSpawner>> m_spawners;

private:
    void UpdateMovement(float dt);
    void UpdateSpawners();
    bool ValidDestination() const;
    // Something other than `leaving` lies in a place inside the wagon.
    bool WagonHolds(const platform::Node* leaving) const;

    platform::Ref<platform::Node> m_activeLayer;
    int m_desIndex = -1;
    float m_ctr = 0;
    std::vector<HauntedHouseSortable> m_sortableData;
    bool m_hasCharacter = false;
    platform::Ref<SfxManager> m_sfxManager;
};
