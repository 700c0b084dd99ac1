#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/take_in.h"
#include "props/general/doors/zov_door.h"

class SfxManager;

// Takes in a fruit that carries a pie recipe and, behind its closed door, bakes that pie: made at
// once in a hidden place, set out on the machine's surface 1.2 s after the fruit has gone in.
class ZovPieMachine : public ZovComponentActive,
                      public IPlaceColliderTrigger,
                      public IUpdateableComponent,
                      public IObjStickIntoPlaceColChecker {
    QLLBY_COMPONENT(ZovPieMachine)

public:
    static constexpr float m_destroyScaleDownInterval = TakeIn::kShrinkTime;
    static constexpr float m_destroyScaleDownDelay = TakeIn::kShrinkDelay;
    static constexpr float kBakeTime = 1.2f;
    static constexpr float kUnlockTime = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void UpdateComponent(float dt) override { m_takeIn.Update(dt); }
    void LateUpdateComponent(float) override {}

    bool IsValidStickingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    bool Busy() const { return m_busy; }
    ZovObject* CreatedPie() const { return m_createdPie.Get(); }

    platform::Ref<ZovDoor> m_doorController;
    platform::Ref<ZovPlaceColliderPart> m_hiddenSurface;

private:
    void TakenIn(ZovObject* fruit);
    platform::Routine Bake();

    TakeIn m_takeIn;
    platform::Ref<ZovSurfacePart> m_surface;
    platform::Ref<ZovObject> m_currentFruit;
    platform::Ref<ZovObject> m_createdPie;
    platform::Ref<SfxManager> m_sfxManager;
    // From the drop until the pie is out, whether or not its creation has given it yet.
    bool m_busy = false;
};
