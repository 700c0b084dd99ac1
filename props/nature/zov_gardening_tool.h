/*
 * Declares a tool component that joins collider callbacks with a frame update. Drags and exits
 * change a shared list of soils, and the update works through that list.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class SfxManager;
class ZovAdvanceSoil;

// A spade or hoe: dragged over diggable soils, it digs every one it is over.
class ZovGardeningTool : public ZovComponentActive, public IMoveColliderTrigger, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovGardeningTool)

public:
    // The same constant starts and stops the tween, so both calls have to keep using it.
    static constexpr const char* m_digging = "tw_digging";
    static constexpr const char* m_stopdigging = "tw_stopdigging";
    static constexpr const char* kDigSfx = "clean_dirt";

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;

    std::vector<ZovAdvanceSoil*> Soils() const;

private:
    void Dig();
    void StopDigging();

    // Holds Refs because a soil can be destroyed while listed. An entry may therefore read as null
    // until the next prune, and code that walks the list has to allow for it.
    std::vector<platform::Ref<ZovAdvanceSoil>> m_soilList;
    platform::Ref<SfxManager> m_sfxManager;
};
