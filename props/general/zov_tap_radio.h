#pragma once
#include "platform/core/node.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/engine/controllers/i_radio.h"
#include "play/engine/controllers/i_radio_music_controller.h"

// A radio: a tap asks the music controller for the next tune; on and off sway its scaling part and
// start or stop its music notes.
class ZovTapRadio : public ZovComponentActive, public IUserInputTap, public IRadio {
    QLLBY_COMPONENT(ZovTapRadio)

public:
    static constexpr const char* kOnTween = "tw_on";
    static constexpr const char* kOffTween = "tw_off";

    void Describe(platform::Fields& f) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void SetOn() override;
    void SetOff() override;

    void SetMusicController(IRadioMusicController* controller) override;

    platform::Ref<platform::Node> m_scalingPart;
    platform::Ref<platform::ParticleSystem> m_musicNotes;

private:
    IRadioMusicController* MusicController() const;

    platform::Ref<platform::Object> m_musicController;
};
