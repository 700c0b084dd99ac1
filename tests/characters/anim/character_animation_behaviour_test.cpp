/*
 * Drives a character's face through blinking, sleeping, eating, emotions and running, and checks
 * the animator's state name together with the sound effects. Calls on the behaviour, or events
 * given to the character, choose a state; the face then advances only as the test steps the
 * character's update. Sound runs on the rig's own frames, so the two clocks are moved separately.
 * Sleep takes priority: while it lasts, blinking stops and eating or drinking shows and plays
 * nothing. The current emotion is the state the face returns to when the mouth closes.
 */
#include "characters/anim/character_animation_behaviour.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "characters/anim/zov_animation_base.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/data/scene_file.h"
#include "play/engine/scene/zov_scene_controller.h"
#include "tests/framework/audio/audio_rig.h"

using namespace platform;

namespace {

// A character with the authored face state machine, stepped by hand, and real sound effects.
class CharacterAnimationBehaviourTest : public audio_rig::AudioRig {
protected:
    void SetUp() override {
        AudioRig::SetUp();
        dir.Write("Audio/Sfx/eat.wav", audio_rig::Wav(1.0f));
        dir.Write("Audio/Sfx/drink.wav", audio_rig::Wav(1.0f));
        // The Animator below asks for "Animations/Characters/Face", and this copy of the real
        // state machine is the file behind that path. It is put in place before Build, so the
        // tests follow the authored states and transitions.
        const std::filesystem::path face = std::filesystem::path(dir.path()) / "Animations/Characters/Face.json";
        std::filesystem::create_directories(face.parent_path());
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Animations/Characters/Face.json",
                                   face);
        Build();
        // Seeded before the character exists, because its first blink wait is drawn while it
        // starts up.
        Random::InitState(7);
        Node* content = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(Json::parse(R"J({"name": "Content", "children": [
          {"name": "Kid", "components": [{"type": "ZovObject"}, {"type": "ZovCharacter", "m_charId": "kid1"},
             {"type": "ZovCharacterView"},
             {"type": "Animator", "controller": "Animations/Characters/Face", "updateMode": "Manual"},
             {"type": "ZovAnimationBase"},
             {"type": "CharacterAnimationBehaviour", "m_eyeClosed": {"ref": "Parts/Head/EyeClosed"},
              "m_testEmotion": {"m_type": "Global", "m_senderId": "mood_", "m_compareSenderType": "StartsWith",
                                "m_eventId": "emotion_", "m_compareEvType": "StartsWith"},
              "m_testSleep": {"m_type": "Global", "m_eventId": "sleep"},
              "m_testAwake": {"m_type": "Global", "m_eventId": "awake"}}],
           "children": [{"name": "Parts", "children": [
             {"name": "Body"}, {"name": "Head", "children": [{"name": "Mouth"}, {"name": "EyeClosed"}]}]}]}]})J"),
                                                                                  "test.json"));
        Node* n = Node::Create("SceneController");
        auto* controller = n->AddComponent<ZovSceneController>();
        // The content is assigned before the controller's init and start, in that order. The tests
        // ask for the animation behaviour only after both have run.
        controller->m_gameContent = content;
        controller->InitSceneController(nullptr);
        controller->StartSceneController(nullptr);
        character = content->Find("Kid")->GetComponent<ZovCharacter>();
        character->m_sfxManager = sfx;
        anim = character->AnimationBehaviour();
        ASSERT_NE(anim, nullptr);
    }
    std::string State() {
        Animator* a = anim->AnimationBase()->Controller();
        return a->GetCurrentAnimatorStateInfo(0).name;
    }
    // The character's own per-frame update, which steps the face.
    void Update(float seconds, float dt = 0.01f) {
        // Rounds to whole steps, so 0.05 s gives 5 updates. The Animator is set to Manual and
        // takes its time from these calls.
        const int steps = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < steps; ++i) character->UpdateComponent(dt);
    }
    // A requested effect starts on a later audio update.
    bool Playing(const std::string& sfxName) {
        // Asking has a side effect: two frames pass on each call, whether or not the effect is
        // found.
        Frames(2);
        return sfx->IsSoundPlaying(sfxName);
    }

    ZovCharacter* character = nullptr;
    CharacterAnimationBehaviour* anim = nullptr;
};

TEST_F(CharacterAnimationBehaviourTest, BlinksAfterASeededWaitOfTwoToSixSecondsForATenthOfASecond) {
    ASSERT_TRUE(anim->BlinkWait());
    const float wait = *anim->BlinkWait();
    EXPECT_GE(wait, 2.f);
    EXPECT_LE(wait, 6.f);
    EXPECT_FALSE(anim->EyesClosed());
    // Stops about 0.05 s short of the blink, and the next 0.1 s crosses it by about the same. The
    // margin absorbs the rounding to 0.01 s steps.
    Update(wait - 0.05f);
    EXPECT_FALSE(anim->EyesClosed());
    Update(0.1f);
    EXPECT_TRUE(anim->EyesClosed());
    // BlinkWait gives the length of the current wait, not what is left of it: the eyes have been
    // shut for a few steps by now and it still reads 0.1.
    EXPECT_FLOAT_EQ(*anim->BlinkWait(), 0.1f);
    Update(0.1f);
    EXPECT_FALSE(anim->EyesClosed());
    const float next = *anim->BlinkWait();
    EXPECT_GE(next, 2.f);
    EXPECT_LE(next, 6.f);

    // The wait comes from the shared generator: the same seed gives the same wait.
    Random::InitState(11);
    anim->InitAnimationBehaviour(character->CharacterView());
    const float seeded = *anim->BlinkWait();
    // Without this second seeding the next draw would continue the sequence and give another wait.
    Random::InitState(11);
    anim->InitAnimationBehaviour(character->CharacterView());
    EXPECT_FLOAT_EQ(*anim->BlinkWait(), seeded);
}

TEST_F(CharacterAnimationBehaviourTest, SleepingClosesTheEyesStopsBlinkingAndWakingStartsANewWait) {
    anim->SetSleep(true);
    EXPECT_TRUE(anim->IsSleeping());
    EXPECT_TRUE(anim->EyesClosed());
    EXPECT_FALSE(anim->BlinkWait());
    // Longer than the longest wait of 6 s, so a blink timer that was still running would have
    // opened the eyes by now.
    Update(8.f);
    EXPECT_TRUE(anim->EyesClosed()) << "no blink opens sleeping eyes";
    EXPECT_EQ(State(), "AnimationSleeping");
    anim->SetSleep(false);
    EXPECT_FALSE(anim->EyesClosed());
    ASSERT_TRUE(anim->BlinkWait());
    EXPECT_GE(*anim->BlinkWait(), 2.f);
    Update(0.5f);
    EXPECT_EQ(State(), "AnimationDefault");
}

TEST_F(CharacterAnimationBehaviourTest, EatingAndDrinkingShowTheFaceAndSoundOnlyWhileAwake) {
    // A null sound marks an action with no effect to listen for. Drinking shares its face with the
    // open mouth, so only the sound tells those two apart.
    struct Case {
        const char* what;
        std::function<void(CharacterAnimationBehaviour&)> act;
        const char* state;
        const char* sound;
    };
    const Case cases[] = {
        {"mouth opens", [](CharacterAnimationBehaviour& a) { a.OpenMouth(); }, "AnimationMouthEat", nullptr},
        {"eats", [](CharacterAnimationBehaviour& a) { a.Eat(); }, "AnimationEating", "eat"},
        {"drinks", [](CharacterAnimationBehaviour& a) { a.Drink(); }, "AnimationMouthEat", "drink"},
    };
    for (bool asleep : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (asleep ? ", asleep" : ", awake");
            // Silences what the previous case started; otherwise its effect could be taken for
            // this case's.
            sfx->StopAllAudio();
            Update(0.05f);
            anim->SetSleep(asleep);
            Update(0.5f);
            // Read after the half second in which the face settles, so for a sleeping character
            // this is the sleeping state, and the action must leave it there.
            const std::string before = State();
            c.act(*anim);
            Update(0.05f);
            EXPECT_EQ(State(), asleep ? before : std::string(c.state)) << what;
            if (c.sound) {
                EXPECT_EQ(Playing(c.sound), !asleep) << what;
            }
            anim->CloseMouth();
            anim->StopDrinkSfx();
        }
    }
}

TEST_F(CharacterAnimationBehaviourTest, FallingAsleepWhileChewingReturnsToTheEmotionAndStopsTheSoundFirst) {
    anim->ChangeEmotion(CharacterEmotion::Happy);
    anim->Eat();
    Update(0.1f);
    ASSERT_TRUE(Playing("eat"));
    ASSERT_EQ(State(), "AnimationEating");
    anim->SetSleep(true);
    EXPECT_FALSE(Playing("eat"));
    // Read before the test steps the face again, so it shows where SetSleep itself put it. The
    // sleeping state is reached from the emotion during the next half second.
    EXPECT_EQ(State(), "AnimationHappy") << "the face is back on the emotion before it sleeps";
    Update(0.5f);
    EXPECT_EQ(State(), "AnimationSleeping");
}

TEST_F(CharacterAnimationBehaviourTest, TheChewingClipClosesTheMouthOnTheEmotionWhenItEnds) {
    anim->ChangeEmotion(CharacterEmotion::Sad);
    anim->Eat();
    // The test never closes the mouth itself. After 1.4 s the chewing has run out, and its end
    // alone must bring back the sad face.
    Update(1.4f);
    EXPECT_EQ(State(), "AnimationSad");
}

TEST_F(CharacterAnimationBehaviourTest, EmotionEventsSetTheFaceByTheirSuffixInAnyLetterCase) {
    struct Case {
        const char* eventId;
        const char* sender;
        const char* state;
    };
    // The name is what follows the receiver's own id: "emotion_HAPPY" less "emotion_" leaves
    // HAPPY, matched without regard to case. A name that is not known, such as grumpy, shows the
    // surprised face. In the last row nothing is left of the event id, so "mood_Scared" less
    // "mood_" supplies Scared.
    const Case cases[] = {
        {"emotion_HAPPY", "mood_", "AnimationHappy"},
        {"emotion_angry", "mood_", "AnimationAngry"},
        {"emotion_default", "mood_", "AnimationDefault"},
        {"emotion_grumpy", "mood_", "AnimationSurprised"},
        // An id with nothing after the receiver's takes the name from the sender.
        {"emotion_", "mood_Scared", "AnimationScared"},
    };
    for (const Case& c : cases) {
        BaseSenderEv ev(c.eventId);
        ev.m_senderId = c.sender;
        character->OnReceiveEvent(ev, EventScope::Global);
        Update(0.05f);
        // Emotion returns the name of the state itself, so the same string serves for the stored
        // emotion and for what the animator shows.
        EXPECT_EQ(anim->Emotion(), c.state) << c.eventId;
        EXPECT_EQ(State(), c.state) << c.eventId;
    }
    // Sleep and awake act during the call, so no update is needed before the check.
    character->OnReceiveEvent(BaseSenderEv("sleep"), EventScope::Global);
    EXPECT_TRUE(anim->IsSleeping());
    character->OnReceiveEvent(BaseSenderEv("awake"), EventScope::Global);
    EXPECT_FALSE(anim->IsSleeping());
}

TEST_F(CharacterAnimationBehaviourTest, CloseMouthJumpsToTheEmotionWithoutCrossFade) {
    anim->ChangeEmotion(CharacterEmotion::Happy);
    anim->PlayEmotion();
    Update(0.3f);
    anim->CloseMouth();  // already on the emotion: one second into it
    Animator* a = anim->AnimationBase()->Controller();
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(), "AnimationHappy");
    anim->OpenMouth();
    Update(0.2f);
    anim->CloseMouth();  // from another state: straight to the emotion's end
    // Checked with no update after CloseMouth, when a cross-fade would still be under way. A
    // normalized time of 1 below means the emotion's clip stands at its end and is not played from
    // the start.
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(), "AnimationHappy");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f, 1e-3);
}

TEST_F(CharacterAnimationBehaviourTest, RunningSetsTheStateMachineParameter) {
    anim->Run(true);
    // Run only sets the parameter; the state machine makes the change itself, so both directions
    // need some stepped time before the state name is read.
    Update(0.3f);
    EXPECT_EQ(State(), "AnimationRunning");
    anim->Run(false);
    Update(0.3f);
    EXPECT_EQ(State(), "AnimationDefault");
}

}  // namespace
