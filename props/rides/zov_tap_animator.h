#pragma once
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class Animator;
}
class SfxManager;
class ZovTapArea;

// Plays an authored animation with its two sounds when its tap area is tapped, unless that
// animation is already showing or being blended into.
class ZovTapAnimator : public ZovComponentActive, public IUserInputTap, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovTapAnimator)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    platform::Ref<ZovTapArea> m_tapArea;
    platform::Ref<platform::Animator> m_animator;
    std::string m_triggerName;
    std::string m_animationStateNameToPlayOnTap;
    SfxData m_tapSfx;
    SfxData m_animationSfx;

private:
    platform::Ref<SfxManager> m_sfxManager;
};
