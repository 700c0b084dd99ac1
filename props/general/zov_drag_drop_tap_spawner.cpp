/*
 * Runs a machine that swallows a token and gives out an object when its button is tapped.
 * IsValidStickingObj decides which tokens may enter, OnSubmitItem charges the machine by storing a
 * pool index in m_objectToSpawn, and OnTap spends that charge. An index of -1 means uncharged, and
 * the machine holds one charge at a time. The charge is saved and restored, with the idle tween
 * showing that the machine is loaded.
 */
#include "props/general/zov_drag_drop_tap_spawner.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/general/zov_drag_drop_spawner_unit.h"

QLLBY_REGISTER_COMPONENT(ZovDragDropTapSpawner);

void ZovDragDropTapSpawnerSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_objectToSpawnIndex); }

void ZovDragDropTapSpawner::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spawnButton, m_allowedObjects, m_spawnerDataList, m_spawnPlace, m_sfxs, m_tweenIdle,
                 m_tweenNormalize);
}

void ZovDragDropTapSpawner::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    // Without a game or a destruction controller this reference stays unset, and OnSubmitItem then
    // charges the machine but leaves the token where it is.
    if (ZovGameController* game = m_gameController.Get())
        m_destructionController =
            dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction));
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovDragDropTapSpawner::OnStartGame() {
    ZovComponentActive::OnStartGame();
    for (SpawnerPool& pool : m_spawnerDataList) pool.Initialize();
}

// Returns the first matching pool, or -1. Only the token's id is lowered here, so "Cup" finds a
// pool whose m_id is "cup", and a pool id that still holds capitals at this point is not found.
int ZovDragDropTapSpawner::PoolForToken(const std::string& spawnId) const {
    const std::string lower = UnicodeText::ToLowerAscii(spawnId);
    for (size_t i = 0; i < m_spawnerDataList.size(); ++i)
        if (m_spawnerDataList[i].m_id == lower) return static_cast<int>(i);
    return -1;
}

// Gives -1 for an uncharged machine or an index outside the list. Otherwise it goes by id and
// returns the first pool sharing it: with pools a, b, a and a charge of 2 the result is 0.
int ZovDragDropTapSpawner::ObjectToSpawnIndex() const {
    if (m_objectToSpawn < 0 || m_objectToSpawn >= static_cast<int>(m_spawnerDataList.size())) return -1;
    const std::string& id = m_spawnerDataList[static_cast<size_t>(m_objectToSpawn)].m_id;
    for (size_t i = 0; i < m_spawnerDataList.size(); ++i)
        if (m_spawnerDataList[i].m_id == id) return static_cast<int>(i);
    return -1;
}

// A token needs a unit, a move collider and at least one object type on the allowed list. It is
// also refused while a charge is waiting, which would be overwritten, or when its id has no pool,
// as it would be swallowed for nothing.
bool ZovDragDropTapSpawner::IsValidStickingObj(ZovObject* obj) {
    auto* unit = obj ? obj->node()->GetComponent<ZovDragDropSpawnerUnit>() : nullptr;
    if (!unit) return false;
    auto* collider = obj->node()->GetComponent<ZovMoveCollider>();
    if (!collider) return false;
    const std::vector<ObjectType>& kinds = collider->m_moveCollideableData.m_objectType;
    const bool allowed = std::any_of(kinds.begin(), kinds.end(), [&](ObjectType t) {
        return std::find(m_allowedObjects.begin(), m_allowedObjects.end(), t) != m_allowedObjects.end();
    });
    return allowed && ObjectToSpawnIndex() == -1 && PoolForToken(unit->m_spawnId) != -1;
}

// Part 1 of the collision belongs to the dragged token and part 2 to the place that takes it.
void ZovDragDropTapSpawner::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* part = colliderData.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    ZovObject* token = collider ? collider->Owner() : nullptr;
    auto* unit = token ? token->node()->GetComponent<ZovDragDropSpawnerUnit>() : nullptr;
    if (!unit) return;
    // The same comparison the token was let in by, so a swallowed token always charges.
    m_objectToSpawn = PoolForToken(unit->m_spawnId);
    auto* place = platform::CachedCast<ZovPlaceColliderPart>(colliderData.collidedPart2.Get());
    if (!m_destructionController) return;
    // The callback may run after the machine is gone, so it holds a reference it can test instead
    // of a bare this. The idle tween waits for this callback, while the charge is already set.
    platform::Ref<ZovDragDropTapSpawner> self(this);
    m_destructionController->StickAndDestroy(part, place, [self] {
        ZovDragDropTapSpawner* machine = self.Get();
        if (ZovObject* owner = machine ? machine->Owner() : nullptr) owner->Tweener().PlayExistingTween(machine->m_tweenIdle);
    });
}

// Taps on anything but the spawn button are ignored, and so is the button while the machine is
// uncharged: no tween, no sound.
void ZovDragDropTapSpawner::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_spawnButton.Get();
    if (!button || !pressedCol2D || button->Collider2D() != pressedCol2D) return;
    const int index = ObjectToSpawnIndex();
    if (index == -1) return;
    if (ZovObject* owner = Owner()) {
        // The idle tween is stopped before the normalising one starts, so that the two do not play
        // together.
        owner->Tweener().StopTween(m_tweenIdle);
        owner->Tweener().PlayExistingTween(m_tweenNormalize);
    }
    m_spawnerDataList[static_cast<size_t>(index)].SpawnFirst(m_gameController.Get(), m_spawnPlace.Get());
    // The charge is spent whatever SpawnFirst did, and from here on the machine accepts a token
    // again.
    m_objectToSpawn = -1;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_sfxs);
}

// Saves the index as looked up by id, so a charge that no longer points at a pool is stored as -1.
ZovDragDropTapSpawnerSaveModel ZovDragDropTapSpawner::SaveState(ObjectData*, bool) { return {ObjectToSpawnIndex()}; }

void ZovDragDropTapSpawner::LoadState(const ZovDragDropTapSpawnerSaveModel& model) {
    // -1 is the ordinary uncharged state and passes without a warning; other indexes outside the
    // list are logged. Neither case touches m_objectToSpawn.
    if (model.m_objectToSpawnIndex == -1) return;
    if (model.m_objectToSpawnIndex < 0 || model.m_objectToSpawnIndex >= static_cast<int>(m_spawnerDataList.size())) {
        platform::Log::Warning(saved_state::Source(*this), ": pool index ", model.m_objectToSpawnIndex,
                               " is not one of its ", m_spawnerDataList.size(), " pools; left uncharged");
        return;
    }
    m_objectToSpawn = model.m_objectToSpawnIndex;
    // No token is swallowed on a load, so the idle tween that StickAndDestroy's callback would
    // start is started here.
    if (ZovObject* owner = Owner()) owner->Tweener().PlayExistingTween(m_tweenIdle);
}
