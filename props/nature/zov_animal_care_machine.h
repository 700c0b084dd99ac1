/*
 * Holds the state of a machine that treats the animal standing on it and runs the sounds,
 * particles and lamp blinking that go with a treatment. The animal comes and goes through
 * SetAnimal, which the platform component calls. Three countdowns share one convention: a negative
 * value means stopped, and all of them start that way.
 */
#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovAnimalCareMachineSurface;
class ZovGameController;

// Pampers the animal standing on it: a massage, a cut or a brushing per button, each with its
// event, sounds and, on the animal, hearts and hair puffs. Its lamps blink while it is ready.
class ZovAnimalCareMachine : public ZovComponentActive, public IUserInputTap, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovAnimalCareMachine)

public:
    static constexpr float kBlinkInterval = 0.6f;
    static constexpr float kHeartDelay = 2.0f;
    static constexpr float kParticleDelay = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // Null means the platform is empty; the surface passes it when the current animal is dragged
    // away.
    void SetAnimal(ZovObject* animal);
    ZovObject* CurrentAnimal() const { return m_activeAnimal.Get(); }
    void SetIndicators(bool shown);
    void PlayMachineAnim();
    bool IsAnimating() const { return m_isAnimating; }
    // Zero still counts as running, so a countdown that has just reached 0 reads as blinking;
    // stopping it takes a negative value such as -1.
    bool IsBlinking() const { return m_lightTimer >= 0; }

    platform::Ref<ZovAnimalCareMachineSurface> m_surface;
    platform::Ref<platform::Node> m_light;
    std::vector<platform::Ref<platform::Node>> m_indicator;
    BaseReceiverEv m_done;

private:
    // The routine holds the clip pointer, not a copy of the text, so the string must outlive the
    // last repeat; a literal does.
    platform::Routine PlaySfxRepeated(const char* clip, int times, double interval);
    void PlayPettingSfx();
    void PlayCutSfx();
    void PlayBrushSfx();
    // The sounds come as a pointer to a member function, such as
    // &ZovAnimalCareMachine::PlayCutSfx, so one body can serve several treatments.
    void Treat(const char* event, void (ZovAnimalCareMachine::*sounds)());
    void PlayOnAnimal(const char* particle);
    void StartBlink(bool on);

    platform::Ref<ZovObject> m_activeAnimal;
    bool m_isAnimating = false;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    // Seconds left; negative when not running.
    float m_heartTimer = -1;
    float m_particleTimer = -1;
    float m_lightTimer = -1;
};
