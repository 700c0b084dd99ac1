#pragma once
#include <memory>

#include "platform/core/node.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/engine/controllers/i_radio.h"
#include "play/engine/controllers/i_radio_music_controller.h"
#include "tween/chain/c_tween_chainer.h"

// A radio: a tap asks the music controller for the next tune; on and off sway its scaling part and
// start or stop its music notes. It starts in the playing look.
class ZovTapRadio : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap, public IRadio {
    QLLBY_COMPONENT(ZovTapRadio)

public:
    static constexpr const char* kOnTween = "tw_on";
    static constexpr const char* kOffTween = "tw_off";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const;
    void SetOn() override;
    void SetOff() override;

    void SetMusicController(IRadioMusicController* controller) override;

    // Null without a pulsing part.
    CTweenChainer* Tweener() const { return m_tweener.get(); }

    platform::Ref<platform::Node> m_bottomScaleArea;
    platform::Ref<platform::ParticleSystem> m_musicParticle;
    // Nothing in the radio clears it; the tweens advance only while it is set.
    bool m_isOn = true;

private:
    IRadioMusicController* MusicController() const;

    platform::Ref<platform::Object> m_musicController;
    std::unique_ptr<CTweenChainer> m_tweener;
};
