#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/object_type.h"
#include "props/general/spawner_pool.h"

class SfxManager;
class ZovDestructionController;
class ZovTapArea;
class ZovUnmoveColliderPart;

// The pool a tap spawner is charged with, by its index in the list; -1 for none.
struct ZovDragDropTapSpawnerSaveModel {
    int m_objectToSpawnIndex = -1;
    void Describe(platform::Fields& f);
};

// A machine that swallows a token and is then charged with the token's pool; its button hands
// out the pool's next object.
class ZovDragDropTapSpawner : public ZovSavedState<ZovDragDropTapSpawnerSaveModel>,
                              public IPlaceColliderTrigger,
                              public IObjStickIntoPlaceColChecker,
                              public IUserInputTap {
    QLLBY_COMPONENT(ZovDragDropTapSpawner)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidStickingObj(ZovObject* obj) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    // -1 when not charged, else the first pool with the charged pool's id.
    int ObjectToSpawnIndex() const;

    platform::Ref<ZovTapArea> m_spawnButton;
    std::vector<ObjectType> m_allowedObjects;
    std::vector<SpawnerPool> m_spawnerDataList;
    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;
    std::vector<SfxData> m_sfxs;
    std::string m_tweenIdle = "tw_idle";
    std::string m_tweenNormalize = "tw_normalize";

protected:
    ZovDragDropTapSpawnerSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovDragDropTapSpawnerSaveModel& model) override;

private:
    // The first pool whose id is the token's spawn id in lower case, as ids are written; -1 for none.
    int PoolForToken(const std::string& spawnId) const;

    platform::Ref<ZovGameController> m_gameController;
    ZovDestructionController* m_destructionController = nullptr;
    platform::Ref<SfxManager> m_sfxManager;
    int m_objectToSpawn = -1;
};
