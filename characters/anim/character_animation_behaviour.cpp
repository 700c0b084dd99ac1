/*
 * Drives a character's face from two sides: events that ask for an emotion, sleep, food or
 * running, and an update that steps the animator and toggles the closed-eyes node for blinks.
 * InitAnimationBehaviour has to run first, since it finds the animation base, sets the default
 * state and starts the blink timer. Falling asleep removes that timer and waking creates it again,
 * so its presence decides whether the face blinks. Sounds go through the view to its character and
 * are dropped when either is missing.
 */
#include "characters/anim/character_animation_behaviour.h"

#include <array>

#include "characters/anim/zov_animation_base.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(CharacterAnimationBehaviour);
// The eating clip ends by calling this.
[[maybe_unused]] static const bool kDoneEatMethod =
    platform::ComponentRegistry::RegisterMethod<CharacterAnimationBehaviour>("OnDoneEat", &CharacterAnimationBehaviour::OnDoneEat);

namespace {
constexpr std::string_view kSleepingParam = "IsSleeping";
constexpr std::string_view kRunningParam = "IsRunning";
// The order must match the CharacterEmotion values, which index this array: Sad is 4 and gives
// "AnimationSad".
constexpr std::array<std::string_view, 7> kEmotionNames = {"Default", "Angry",  "Confused", "Happy",
                                                           "Sad",     "Scared", "Surprised"};

// The parameter only when the state machine has it, so a character without one stays quiet.
bool HasBool(const platform::Animator* a, std::string_view name) {
    if (!a) return false;
    for (const auto& p : a->parameters())
        if (p.name == name && p.type == platform::AnimatorControllerParameterType::Bool) return true;
    return false;
}
}  // namespace

void CharacterAnimationBehaviour::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_animationBase, m_emotion, m_eyeClosed, m_testEmotion, m_testSleep, m_testAwake, m_testMouthEat,
                 m_testEat, m_testRunning, m_testStopRunning, m_eatSfx, m_drinkSfx);
}

std::string CharacterAnimationBehaviour::EmotionState(CharacterEmotion emotion) {
    // A negative value turns into a huge index, so it also fails the bound check and falls back to
    // the last name, Surprised.
    const auto i = static_cast<size_t>(emotion);
    return "Animation" + std::string(i < kEmotionNames.size() ? kEmotionNames[i] : kEmotionNames.back());
}

std::string CharacterAnimationBehaviour::Emotion() const { return EmotionState(m_emotion); }

void CharacterAnimationBehaviour::InitAnimationBehaviour(ZovCharacterView* view) {
    CharacterView = view;
    if (!m_animationBase && node()) m_animationBase = node()->GetComponent<ZovAnimationBase>();
    if (ZovAnimationBase* base = m_animationBase.Get()) {
        // Clears the list of defaults first; without this, a second call would add the default
        // state once more.
        base->InitAnimation();
        base->SetDefaultAnim(EmotionState(CharacterEmotion::Default));
    }
    m_isBlink = false;
    if (m_eyeClosed) m_eyeClosed->SetActive(false);
    NewBlinkWait();
}

void CharacterAnimationBehaviour::NewBlinkWait() {
    m_blinkTimer.emplace(platform::Random::Range(kBlinkMinDelay, kBlinkMaxDelay));
}

std::optional<float> CharacterAnimationBehaviour::BlinkWait() const {
    if (!m_blinkTimer) return std::nullopt;
    return m_blinkTimer->data().Max;
}

void CharacterAnimationBehaviour::SetEyesClosed(bool closed) {
    if (m_eyeClosed) m_eyeClosed->SetActive(closed);
}

void CharacterAnimationBehaviour::UpdateAnimationBehaviour(float dt) {
    if (ZovAnimationBase* base = m_animationBase.Get()) base->UpdateAnimation(dt);
    // While UpdateTimer returns true the current wait goes on. On false the blink flips: the eyes
    // shut for 0.1 seconds, then open for a new random wait of 2 to 6.
    if (!m_blinkTimer || m_blinkTimer->UpdateTimer(dt)) return;
    m_isBlink = !m_isBlink;
    SetEyesClosed(m_isBlink);
    if (m_isBlink) m_blinkTimer.emplace(kBlinkLength);
    else NewBlinkWait();
}

void CharacterAnimationBehaviour::OnEventReceive(const BaseSenderEv& ev, EventScope scope) {
    if (m_testEmotion.Matches(ev, scope, false)) {
        // The emotion's name is what follows the configured id. With "mood" configured, the event
        // "moodHappy" gives "Happy"; if the event id is just as long as the configured one, the
        // name is the tail of the sender id instead. When neither has a tail the name is empty,
        // which ChangeEmotion takes as surprised.
        const size_t k = m_testEmotion.m_eventId.size();
        std::string name;
        if (ev.m_eventId.size() == k) {
            const size_t m = m_testEmotion.m_senderId.size();
            name = ev.m_senderId.size() > m ? ev.m_senderId.substr(m) : std::string();
        } else if (ev.m_eventId.size() > k) {
            name = ev.m_eventId.substr(k);
        }
        ChangeEmotion(name);
        PlayEmotion();
    }
    // The tests are not exclusive, so one event may set off several. Sleep comes before food: if
    // an event matches both, the character is already asleep and OpenMouth and Eat return early.
    if (m_testSleep.Matches(ev, scope, false)) SetSleep(true);
    if (m_testAwake.Matches(ev, scope, false)) SetSleep(false);
    if (m_testMouthEat.Matches(ev, scope, false)) OpenMouth();
    if (m_testEat.Matches(ev, scope, false)) Eat();
    if (m_testRunning.Matches(ev, scope, false)) Run(true);
    if (m_testStopRunning.Matches(ev, scope, false)) Run(false);
}

bool CharacterAnimationBehaviour::IsSleeping() const {
    const platform::Animator* a = m_animationBase ? m_animationBase->Controller() : nullptr;
    // Without a boolean IsSleeping parameter the answer is false, so such a character still eats
    // and drinks after SetSleep(true).
    return HasBool(a, kSleepingParam) && a->GetBool(kSleepingParam);
}

void CharacterAnimationBehaviour::SetIsSleeping(bool value) {
    platform::Animator* a = m_animationBase ? m_animationBase->Controller() : nullptr;
    if (HasBool(a, kSleepingParam)) a->SetBool(kSleepingParam, value);
}

void CharacterAnimationBehaviour::ChangeEmotion(std::string_view name) {
    const std::string n = UnicodeText::ToLowerAscii(std::string(name));
    if (n == "angry") m_emotion = CharacterEmotion::Angry;
    else if (n == "confused") m_emotion = CharacterEmotion::Confused;
    else if (n == "default") m_emotion = CharacterEmotion::Default;
    else if (n == "happy") m_emotion = CharacterEmotion::Happy;
    else if (n == "sad") m_emotion = CharacterEmotion::Sad;
    else if (n == "scared") m_emotion = CharacterEmotion::Scared;
    else m_emotion = CharacterEmotion::Surprised;
}

void CharacterAnimationBehaviour::PlayEmotion() {
    // There is no sleep test here, unlike in CloseMouth, so an emotion event plays its state on a
    // sleeping character too.
    if (ZovAnimationBase* base = m_animationBase.Get()) base->Play(Emotion(), 0, 0);
}

void CharacterAnimationBehaviour::SetSleep(bool on) {
    if (on) m_blinkTimer.reset();
    else NewBlinkWait();
    // Reset so that the first wait after waking ends by shutting the eyes; a leftover true would
    // make it open them instead.
    m_isBlink = false;
    ZovAnimationBase* base = m_animationBase.Get();
    // This has to come before SetIsSleeping(true), because CloseMouth does nothing once the
    // character is asleep and the eating state would not be replaced here.
    if (base && base->CurrentClipName() == kEatingState) {
        CloseMouth();
        StopSfx(m_eatSfx);
    }
    SetIsSleeping(on);
    SetEyesClosed(on);
}

void CharacterAnimationBehaviour::OpenMouth() {
    if (IsSleeping()) return;
    if (ZovAnimationBase* base = m_animationBase.Get()) base->Play(kMouthEatState, 0, 0);
}

void CharacterAnimationBehaviour::CloseMouth() {
    if (IsSleeping()) return;
    // A start of 1 makes Play jump at once to the end of the emotion's state when another clip is
    // showing, so the face settles without running through the emotion again.
    if (ZovAnimationBase* base = m_animationBase.Get()) base->Play(Emotion(), 1, 0);
}

void CharacterAnimationBehaviour::Eat() {
    if (IsSleeping()) return;
    if (ZovAnimationBase* base = m_animationBase.Get()) base->Play(kEatingState, 0, 0);
    // Stopping first ends a bite's sound that is still running before the next one starts. The
    // sound plays even when there is no animation base.
    StopSfx(m_eatSfx);
    PlaySfx(m_eatSfx);
}

void CharacterAnimationBehaviour::Drink() {
    if (IsSleeping()) return;
    // Drinking has no state of its own and borrows the open mouth. StopDrinkSfx ends only the
    // sound; CloseMouth brings the emotion back.
    if (ZovAnimationBase* base = m_animationBase.Get()) base->Play(kMouthEatState, 0, 0);
    StopSfx(m_drinkSfx);
    PlaySfx(m_drinkSfx);
}

void CharacterAnimationBehaviour::StopDrinkSfx() { StopSfx(m_drinkSfx); }

void CharacterAnimationBehaviour::Run(bool on) {
    platform::Animator* a = m_animationBase ? m_animationBase->Controller() : nullptr;
    if (HasBool(a, kRunningParam)) a->SetBool(kRunningParam, on);
}

void CharacterAnimationBehaviour::PlaySfx(const SfxData& sfx) {
    ZovCharacterView* view = CharacterView.Get();
    if (ZovCharacter* character = view ? view->Controller.Get() : nullptr) character->CharacterPlaySound(sfx);
}

void CharacterAnimationBehaviour::StopSfx(const SfxData& sfx) {
    ZovCharacterView* view = CharacterView.Get();
    if (ZovCharacter* character = view ? view->Controller.Get() : nullptr) character->CharacterStopSound(sfx);
}
