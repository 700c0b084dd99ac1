#pragma once
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/general/spawner_pool.h"

class ZovDragDropSpawnerUnit;
class ZovUnmoveColliderPart;

// A slot or surface that takes a token and, after a delay, puts out the next object of the
// token's pool with a puff. The timer is advanced twice a frame, so the object comes after half
// of m_spawnDelay; the authored delays count on that.
class ZovDragDropSpawner : public ZovComponentActive,
                           public IPlaceColliderTrigger,
                           public IMoveColliderChecker,
                           public IUpdateableComponent,
                           public ISurfaceColliderTrigger,
                           public ISurfaceColliderRemoved {
    QLLBY_COMPONENT(ZovDragDropSpawner)

public:
    static constexpr const char* kNoUnitLog =
        "ZovDragDropSpawner: this object need ZovDragDropSpawnerUnit to start spawn object";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    // Asked only while this object itself is dragged.
    bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removedObj) override;

    bool IsTiming() const { return m_delaySpawn.has_value(); }

    float m_spawnDelay = 3;
    std::vector<SpawnerPool> m_spawnerList;
    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;
    bool m_spawnUsingSurface = false;

private:
    void StartTimer(ZovObject* token);
    void Spawn();

    platform::Ref<ZovGameController> m_gameController;
    std::optional<Timer> m_delaySpawn;
    platform::Ref<ZovDragDropSpawnerUnit> m_attachedUnit;
};
