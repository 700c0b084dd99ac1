/*
 * Ties a tap to a sound and a ring tween, with one flag that shuts the tap gate while the tween
 * runs.
 */
#pragma once
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovAutoTweenPhoneRing;

// A telephone that rings once per tap and takes no tap while ringing.
class ZovTapPhone : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovTapPhone)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive() && !m_animating; }
    bool IsRinging() const { return m_animating; }

    platform::Ref<ZovAutoTweenPhoneRing> m_phoneRing;

private:
    // Raised by OnTap and cleared by the tween's callback, or straight away when there is no ring
    // tween. Describe leaves it out, so it is not among the described fields.
    bool m_animating = false;
    platform::Ref<SfxManager> m_sfxManager;
};
