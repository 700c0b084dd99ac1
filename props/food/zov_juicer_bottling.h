/*
 * Declares a component that hears about bottles through the place callbacks and about its button
 * through OnTap. The bottle reference and the busy flag are the state these share, and other code
 * can read both but not set them. Work that takes time belongs in the Replace routine, since both
 * per-frame callbacks are empty.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "props/food/juicer_bottling_data.h"

class SfxManager;
class ZovEmptyBottle;
class ZovTapArea;
class ZovUnmoveColliderPart;

// A press that labels a juice bottle: a button tap replaces the bottle standing in it by the
// labelled bottle of its juice. Nothing sticks into it while it labels or a labelled bottle waits.
class ZovJuicerBottling : public ZovComponentActive,
                          public IUserInputTap,
                          public IPlaceColliderTrigger,
                          public IObjStickIntoPlaceColChecker,
                          public IUpdateableComponent {
    QLLBY_COMPONENT(ZovJuicerBottling)

public:
    static constexpr float kReplaceDelay = 0.5f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* mover, const ColliderTriggerData& data) override;
    // Does nothing, so taking an item out does not by itself change m_emptyBottle or m_isBusy.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* mover, const ColliderTriggerData& data) override;
    bool IsValidStickingObj(ZovObject* obj) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    // Gives null while no bottle is referenced, so a caller must test the result.
    ZovEmptyBottle* Bottle() const { return m_emptyBottle.Get(); }
    bool IsBusy() const { return m_isBusy; }

    platform::Ref<ZovTapArea> m_button;
    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;
    std::vector<JuicerBottlingData> m_bottlingData;
    std::string m_startLabeltween = "tw_label";
    std::string m_stopLabelTween = "tw_stop_label";

private:
    void StartLabelling();
    // Both parameters are taken by value: a routine can outlive the call that started it, and
    // references to the caller's locals would then dangle.
    platform::Routine Replace(platform::Ref<ZovEmptyBottle> bottle, std::string templatePath);

    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovEmptyBottle> m_emptyBottle;
    bool m_isBusy = false;
};
