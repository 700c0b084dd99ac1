#pragma once
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/general/zov_shower.h"

class SfxManager;

// Same single key as the shower's record, through which it is written and read.
using ZovWaterFountainSaveModel = ZovShowerSaveModel;

// A fountain or shower tapped on and off: its tweens show the water flowing, its sound runs
// while it is on, and it is on again on the next visit.
class ZovWaterFountainMachine : public ZovSavedState<ZovShowerSaveModel>, public IUserInputTap {
    QLLBY_COMPONENT(ZovWaterFountainMachine)

public:
    static constexpr const char* kFlowTween = "tw_flow";
    static constexpr const char* kUnflowTween = "tw_unflow";
    static constexpr const char* kSfx = "bath_shower";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    void TweenCheck();
    void SfxCheck();
    bool IsAnimated() const { return m_isAnimated; }

    bool m_isOn = false;

protected:
    ZovShowerSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovShowerSaveModel& model) override;

private:
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isAnimated = false;
};
