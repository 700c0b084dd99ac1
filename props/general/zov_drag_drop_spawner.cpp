/*
 * Turns a token placed in the slot, or landed on the surface, into a delayed spawn. Both ways in
 * meet in StartTimer, which remembers the token's unit and starts the timer; UpdateComponent runs
 * it down and Spawn then looks up the pool by the unit's id. Taking the token away before that
 * cancels the timer.
 */
#include "props/general/zov_drag_drop_spawner.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/i_gravityable.h"
#include "props/general/zov_drag_drop_spawner_unit.h"

QLLBY_REGISTER_COMPONENT(ZovDragDropSpawner);

void ZovDragDropSpawner::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spawnDelay, m_spawnerList, m_spawnPlace, m_spawnUsingSurface);
}

void ZovDragDropSpawner::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = GameController();
}

void ZovDragDropSpawner::OnStartGame() {
    ZovComponentActive::OnStartGame();
    for (SpawnerPool& pool : m_spawnerList) pool.Initialize();
}

// Only a place whose node has no children at all will do.
bool ZovDragDropSpawner::IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) {
    return placeColliderPart && placeColliderPart->node()->childCount() == 0;
}

// A token without a unit clears m_attachedUnit but leaves a running timer alone; when that ends,
// Spawn finds no unit and puts out nothing. A valid token starts the delay afresh.
void ZovDragDropSpawner::StartTimer(ZovObject* token) {
    ZovDragDropSpawnerUnit* unit = token ? token->node()->GetComponent<ZovDragDropSpawnerUnit>() : nullptr;
    m_attachedUnit = unit;
    if (!unit) {
        platform::Log::Warning(kNoUnitLog);
        return;
    }
    m_delaySpawn.emplace(m_spawnDelay);
}

void ZovDragDropSpawner::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* part = colliderData.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    StartTimer(collider ? collider->Owner() : nullptr);
}

void ZovDragDropSpawner::OnObjectLanded(IGravityable* landed) {
    if (m_spawnUsingSurface && landed) StartTimer(landed->Owner());
}

// m_attachedUnit may stay set here, since Spawn is reached only through a timer and StartTimer
// sets the unit anew.
void ZovDragDropSpawner::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) { m_delaySpawn.reset(); }

void ZovDragDropSpawner::OnObjectRemoved(IGravityable*) {
    if (!m_spawnUsingSurface) return;
    m_delaySpawn.reset();
    m_attachedUnit = nullptr;
}

void ZovDragDropSpawner::UpdateComponent(float dt) {
    if (!m_delaySpawn) return;
    // With a delay of 3 and updates of 0.1, each update takes off 0.2, so about 15 updates or 1.5
    // seconds pass. Only this first call's result is looked at.
    if (!m_delaySpawn->UpdateTimer(dt)) {
        // Cleared before spawning, so IsTiming() is already false while the object is put out.
        m_delaySpawn.reset();
        Spawn();
        return;
    }
    m_delaySpawn->UpdateTimer(dt);
}

void ZovDragDropSpawner::Spawn() {
    ZovDragDropSpawnerUnit* unit = m_attachedUnit.Get();
    if (!unit) return;
    // Ids are compared exactly, case included, and the first matching pool wins; with no match
    // nothing is spawned.
    for (SpawnerPool& pool : m_spawnerList)
        if (pool.m_id == unit->m_spawnId) {
            pool.SpawnFirst(m_gameController.Get(), m_spawnPlace.Get());
            return;
        }
}
