/*
 * Declares a tank that reacts to balloons put on or taken off its nozzle and to taps on itself.
 * The placing callbacks and the tap meet in one field, m_ballon: the former set and clear it, the
 * latter fills whatever it holds.
 */
#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovInflatableBallon;

// A gas tank whose nozzle takes a flat balloon; a tap fills it and the full balloon floats off.
class ZovBallonGasTank : public ZovComponentActive,
                         public IPlaceColliderTrigger,
                         public IObjStickIntoPlaceColChecker,
                         public IUserInputTap {
    QLLBY_COMPONENT(ZovBallonGasTank)

public:
    // Seconds for the easing of both position and scale, which share one progress value.
    static constexpr float kSettleTime = 0.2f;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    bool IsValidStickingObj(ZovObject* obj) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    ZovInflatableBallon* Ballon() const { return m_ballon.Get(); }

private:
    // Takes a Ref because it waits across frames, during which the balloon may be destroyed.
    platform::Routine Settle(platform::Ref<ZovInflatableBallon> ballon);

    // Null while there is nothing to fill; a full balloon is dropped from here even before it is
    // reported as removed.
    platform::Ref<ZovInflatableBallon> m_ballon;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
};
