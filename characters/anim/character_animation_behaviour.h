/*
 * Holds what a character's face needs: the animation base that plays its states, the closed-eyes
 * node, the event receivers that trigger changes and the blink timer. InitAnimationBehaviour comes
 * first, then UpdateAnimationBehaviour with each time step and OnEventReceive for incoming events.
 * ChangeEmotion only stores an emotion; PlayEmotion shows it, and CloseMouth goes back to it.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "characters/character_unit_data.h"
#include "framework/audio/sfx_data.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/events/event_scope.h"

class ZovAnimationBase;
class ZovCharacterView;

// A character's face: its emotion, blinking, sleeping, eating, drinking and running states on the
// authored state machine, and their sounds.
class CharacterAnimationBehaviour : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterAnimationBehaviour)

public:
    static constexpr float kBlinkMinDelay = 2;
    static constexpr float kBlinkMaxDelay = 6;
    static constexpr float kBlinkLength = 0.1f;
    static constexpr std::string_view kMouthEatState = "AnimationMouthEat";
    // SetSleep compares this with the name of the current clip, so the clip must be named like the
    // state.
    static constexpr std::string_view kEatingState = "AnimationEating";

    void Describe(platform::Fields& f) override;

    void InitAnimationBehaviour(ZovCharacterView* view);
    void UpdateAnimationBehaviour(float dt);
    void OnEventReceive(const BaseSenderEv& ev, EventScope scope);

    // "Animation" followed by the emotion's name.
    std::string Emotion() const;
    static std::string EmotionState(CharacterEmotion emotion);
    bool IsSleeping() const;
    void SetIsSleeping(bool value);
    // By name, any letter case; a name it does not know means surprised.
    void ChangeEmotion(std::string_view name);
    void ChangeEmotion(CharacterEmotion emotion) { m_emotion = emotion; }
    void PlayEmotion();
    void SetSleep(bool on);
    void OpenMouth();
    void CloseMouth();
    void Eat();
    void Drink();
    void StopDrinkSfx();
    void Run(bool on);
    // A call that arrives after the character fell asleep changes nothing, since CloseMouth
    // returns early then.
    void OnDoneEat() { CloseMouth(); }

    ZovAnimationBase* AnimationBase() const { return m_animationBase.Get(); }
    // True during a blink as well as in sleep; IsSleeping tells the two apart.
    bool EyesClosed() const { return m_eyeClosed && m_eyeClosed->activeSelf(); }
    // Seconds the current blink wait lasts; none while asleep.
    std::optional<float> BlinkWait() const;

    // May be left unset: InitAnimationBehaviour then looks for one on the same node.
    platform::Ref<ZovAnimationBase> m_animationBase;
    CharacterEmotion m_emotion = CharacterEmotion::Default;
    platform::Ref<platform::Node> m_eyeClosed;
    BaseReceiverEv m_testEmotion;
    BaseReceiverEv m_testSleep;
    BaseReceiverEv m_testAwake;
    BaseReceiverEv m_testMouthEat;
    BaseReceiverEv m_testEat;
    BaseReceiverEv m_testRunning;
    BaseReceiverEv m_testStopRunning;
    SfxData m_eatSfx{"eat"};
    SfxData m_drinkSfx{"drink"};
    // True only while a blink holds the eyes shut; sleep closes them with this left false.
    bool m_isBlink = false;
    // Empty before initialisation and during sleep, which stops the blinking.
    std::optional<Timer> m_blinkTimer;
    platform::Ref<ZovCharacterView> CharacterView;

private:
    void SetEyesClosed(bool closed);
    void NewBlinkWait();
    void PlaySfx(const SfxData& sfx);
    void StopSfx(const SfxData& sfx);
};
