#pragma once
#include <memory>
#include <vector>

#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/knob_turn.h"
#include "props/food/zov_cooker.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;

// A toaster: its lever sinks the bread slots, the bread is toasted, the slots rise again and the
// toaster smokes for a while. The lever is ignored until the slots are back up.
class ZovToaster : public ZovCooker, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovToaster)

public:
    static constexpr const char* kHideTween = "tw_hide";
    static constexpr const char* kShowTween = "tw_show";
    static constexpr float kSmokeAfterTime = 5.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void AnimateButton(float to, std::function<void()> onDone = {});

    platform::Ref<ZovTapArea> m_switchButton;
    std::vector<platform::Ref<ZovUnmoveColliderPart>> m_breadPlaces;

private:
    // The slots' tween, then `then`; a tween the slots lack is reported and skipped, so the
    // toaster cannot stay busy for good.
    void PlaySlots(const char* id, std::function<void()> then);
    void OnSlotsDown();
    void OnSlotsUp();
    platform::Routine StopSmokeLater();

    KnobTurn m_knob;
    std::unique_ptr<CTweenChainer> m_tweener;
    platform::Ref<SfxManager> m_sfxManager;
};
