#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class SfxManager;
class ZovDrinkRefillPitcher;
class ZovMilkBottleMachine;

// A pitcher that fills at a milkable animal and pours into the milk bottle machine. A drag meets
// a part once; from then on the per-frame check stops the pour when the kettle runs dry or the
// machine is full.
class ZovMilkKettle : public ZovComponentActive,
                      public IMoveColliderTrigger,
                      public IEndDragListener,
                      public IUpdateableComponent {
    QLLBY_COMPONENT(ZovMilkKettle)

public:
    static constexpr const char* kMachinePart = "MilkBottleMachinePart";
    static constexpr const char* kAnimalPart = "AnimalMilkingPart";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger* place, const ColliderTriggerData& data) override;
    void OnExitPlace(IPlaceColliderTrigger* place, const ColliderTriggerData& data) override;
    void OnEndDrag() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    ZovDrinkRefillPitcher* Pitcher() const;
    ZovMilkBottleMachine* Machine() const;

    std::string m_drinkID = "milk";

private:
    void StopPouring();
    void StopPourSound();

    platform::Ref<ZovMilkBottleMachine> m_milkBottleMachine;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<platform::Component> m_drinkRefillPitcher;
};
