/*
 * Declares a machine that is both a place receiving items and the judge of what may stick there.
 * The scene references and the sound are described fields, while the busy flag and the stock are
 * run-time state rebuilt in play.
 */
#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovAutoTweenShake;
class ZovDestructionController;
class ZovGameController;
class ZovSurfacePart;

// Swallows one food, shakes, and hands out the next pellet of its hidden stock on its tray.
class ZovPelletMachine : public ZovComponentActive, public IPlaceColliderTrigger, public IObjStickIntoPlaceColChecker {
    QLLBY_COMPONENT(ZovPelletMachine)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Removing or dragging an item has no effect; a cycle starts from a submission alone.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    // Food it could never finish swallowing (no destroy animation) is refused too.
    bool IsValidStickingObj(ZovObject* obj) override;
    void SpawnObject();

    bool IsBusy() const { return m_isBusy; }
    // Counts list entries, including pellets destroyed since the last SpawnObject call, which is
    // where dead ones are pruned.
    size_t StockLeft() const { return m_targetSpawns.size(); }

    // Parent node of the pellets; its child objects become the stock when the game starts.
    platform::Ref<platform::Node> m_pool;
    platform::Ref<ZovSurfacePart> m_spawnPlace;
    platform::Ref<ZovAutoTweenShake> m_tweenShake;
    SfxData m_soundSfx;

private:
    void FoodGone();

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isBusy = false;
    // Used as a queue: taken from the front and not refilled until OnStartGame runs again.
    std::vector<platform::Ref<ZovObject>> m_targetSpawns;
};
