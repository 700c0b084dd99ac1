// The app system and the scene switcher as authored systems of the engine object, run through
// the real App loop with fixed frame times and a pinned monotonic clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/i_scene_transition_view.h"
#include "app/qllby_zov_system.h"
#include "app/scene_transition_manager.h"
#include "app/zov_system.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/c_sound.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/data/component_registry.h"
#include "platform/device/clock.h"
#include "play/persistence/zov_persister.h"
#include "tests/framework/audio/audio_rig.h"

using platform::Clock;

namespace {

// Both logging components below write into this one list, so a test can check the order of calls
// between the app system and the cover.
std::vector<std::string>& J() { return testing_support::Recorder::Journal(); }

// An app system that writes the switches it is told of into the journal.
class TransitionLog : public ZovSystem {
    QLLBY_COMPONENT(TransitionLog)
public:
    // The numbers are build list positions, so a switch from Menu to Map is written as "transition
    // 0 1".
    void OnSceneTransition(int from, int to) override {
        J().push_back("transition " + std::to_string(from) + " " + std::to_string(to));
    }
};

// A cover whose fades the test completes by hand.
class CoverLog : public platform::Behaviour, public ISceneTransitionView {
    QLLBY_COMPONENT(CoverLog)
public:
    // Only records the call and never reports back, so the switch waits until the test itself
    // calls OnShowDone. Hide works the same way with OnHideDone.
    void Show(SceneTransitionManager&) override { J().push_back("show"); }
    void Hide(SceneTransitionManager&) override { J().push_back("hide"); }
    void UpdateView(float) override {}
};

}  // namespace

// The templates name these components by string, so they have to be registered before a scene that
// uses them is built.
QLLBY_REGISTER_COMPONENT(TransitionLog);
QLLBY_REGISTER_COMPONENT(CoverLog);

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Adds the app's systems to the audio rig. SetUp only writes files and pins the clocks; a test
// calls StartMenu before it uses the pointers below, which are null until then.
class AppShellTest : public audio_rig::AudioRig {
protected:
    void SetUp() override {
        AudioRig::SetUp();
        // The journal is static, so entries of an earlier test would otherwise show up in this
        // one's comparisons.
        J().clear();
        platform::FileSystem::SetPersistentDataPath(data.path());
        // Monotonic time stands at 100 until a test moves it. Stepping frames advances only the
        // game's frame time, which lets a test set the two apart.
        Clock::SetMonotonicOverride(100.0);
        Clock::SetUtcOverride(1000.0);
        dir.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]}]})");
        // There is a single effect source, so sources()[0] is the one any effect plays on. The
        // scene table gives "party" to Map and "storm" to ferlaroom3, a location and not a scene
        // of the build list.
        dir.Write("Templates/Systems/Audio.json", R"({
          "name": "AudioSystem", "components": [{"type": "AudioSystem", "m_audioMixer": "Audio/MainMixer"}],
          "children": [
            {"name": "Sfx", "components": [{"type": "SfxManager", "m_pathSfx": "Audio/Sfx/",
                "m_sources": [{"ref": "S0", "component": "CSound"}]}],
             "children": [{"name": "S0", "components": [{"type": "AudioSource"},
                 {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]}]},
            {"name": "Bgm", "components": [{"type": "BgmManager", "m_gameplaySceneName": "Gameplay",
                "m_path": "Audio/Music", "m_sourceSound": {"ref": "Music", "component": "CSound"},
                "m_allBGM": ["calm", "party", "storm"],
                "m_sceneBGMData": [{"m_sceneID": "Map", "m_bgmName": "party"},
                                   {"m_sceneID": "ferlaroom3", "m_bgmName": "storm"}]}],
             "children": [{"name": "Music", "components": [{"type": "AudioSource"}, {"type": "CSound"}]}]}]})");
        dir.Write("Templates/Systems/App.json", R"({"name": "App", "components": [{"type": "QllbyZovSystem"}]})");
        // An alternative to the App template above: StartMenu loads one or the other, and this one
        // makes switches visible in the journal.
        dir.Write("Templates/Systems/AppLog.json", R"({"name": "App", "components": [{"type": "TransitionLog"}]})");
        // The cover sits on the switcher's own node, which is where StartMenu looks for it.
        dir.Write("Templates/Systems/Transition.json", R"({"name": "Transition",
            "components": [{"type": "SceneTransitionManager"}, {"type": "CoverLog"}]})");
        dir.Write("Scenes/Map.json", R"({"name": "Map"})");
        dir.Write("Scenes/Gameplay.json", R"({"name": "Gameplay"})");
        // The order sets the indexes that the tests expect: Menu 0, Map 1, Gameplay 2.
        app.scenes().SetBuildList({"Scenes/Menu", "Scenes/Map", "Scenes/Gameplay"});
    }
    void TearDown() override {
        // Clock overrides are static as well and would freeze time for later tests.
        Clock::ResetOverrides();
        platform::FileSystem::SetPersistentDataPath("");
    }

    // The main menu with the engine object and the given app-system template.
    void StartMenu(const std::string& appTemplate = "Templates/Systems/App") {
        // The scene is written here and not in SetUp because the chosen app template becomes part
        // of its text.
        dir.Write("Scenes/Menu.json", R"({"name": "Menu", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
                ["Templates/Systems/Persisters", "Templates/Systems/Audio", ")" +
                                          appTemplate + R"(", "Templates/Systems/Transition"]}]}]})");
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        Step(1, kDt);
        engine = RuvoEngine::Instance();
        ASSERT_TRUE(engine);
        audio = engine->GetSystem<AudioSystem>();
        ASSERT_TRUE(audio);
        bgm = audio->GetManager<BgmManager>();
        effects = audio->GetManager<SfxManager>();
        transition = engine->GetSystem<SceneTransitionManager>();
        ASSERT_TRUE(bgm && effects && transition);
        // The cover is attached by hand, and a test can take it away again with SetView(nullptr).
        transition->SetView(transition->node()->GetComponent<CoverLog>());
        persister = engine->GetSystem<GamePersisters>()->GetPersister<ZovPersister>();
        ASSERT_TRUE(persister);
    }
    // Steps until the active scene is `name`; false when it does not come within `frames`.
    bool StepUntilScene(const std::string& name, int frames = 60) {
        // The name is checked before each step, so a scene that is already active costs no frames.
        // The default limit of 60 frames is one second.
        for (int i = 0; i < frames && app.scenes().activeSceneName() != name; ++i) Step(1, kDt);
        return app.scenes().activeSceneName() == name;
    }

    testing_support::TempDir data;
    // None of these pointers own anything; the systems belong to the engine's nodes.
    RuvoEngine* engine = nullptr;
    AudioSystem* audio = nullptr;
    BgmManager* bgm = nullptr;
    SfxManager* effects = nullptr;
    SceneTransitionManager* transition = nullptr;
    ZovPersister* persister = nullptr;
};

TEST_F(AppShellTest, SavedVolumesReachTheAudioManagersAtStart) {
    // The save has to be on disk before StartMenu, because the volumes are taken from it as the
    // systems start. The two values differ, so a mix-up of music and sound would show, and both
    // are above zero, so both switches read as on.
    data.Write("zovdata.txt", R"({"m_bgmVolume": 0.25, "m_soundVolume": 0.5})");
    StartMenu();
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(effects->Volume(), 0.5f);
    auto* system = engine->GetSystem<QllbyZovSystem>();
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsSoundOn());
    EXPECT_TRUE(system->IsBGMOn());
}

TEST_F(AppShellTest, SoundAndMusicSwitchesSetLiveVolumesOnly) {
    StartMenu();
    auto* system = engine->GetSystem<QllbyZovSystem>();
    ASSERT_TRUE(system);
    struct Case {
        bool sound, music;
    };
    // Covers all four combinations and ends with both on, so the switch-off after the loop is a
    // real change from 1 to 0.
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        system->SetIsSoundOn(c.sound);
        system->SetIsBGMOn(c.music);
        EXPECT_EQ(system->IsSoundOn(), c.sound);
        EXPECT_EQ(system->IsBGMOn(), c.music);
        EXPECT_FLOAT_EQ(effects->Volume(), c.sound ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(bgm->Volume(), c.music ? 1.0f : 0.0f);
    }
    system->SetIsSoundOn(false);
    EXPECT_FLOAT_EQ(persister->SoundVolume(), 1.0f) << "the save keeps its volume";
}

TEST_F(AppShellTest, SceneLoadsTrackTheIndexAndPickTheMusicOfTheSceneOrLocation) {
    StartMenu();
    auto* system = engine->GetSystem<QllbyZovSystem>();
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsInSceneMenu());
    // LoadScene only asks for the load, so frames have to run before the new scene and its index
    // can be checked.
    app.scenes().LoadScene("Map");
    Step(2, kDt);
    EXPECT_EQ(system->PrevSceneIndex(), 0);
    EXPECT_EQ(system->CurrentSceneIndex(), 1);
    EXPECT_FALSE(system->IsInSceneMenu());
    EXPECT_EQ(bgm->CurrentBGM(), "party");

    // Set before the load, since the music is chosen as the play scene comes in: the location
    // "ferlaroom3" leads to "storm" in the template's table.
    persister->GameSceneName = "ferlaroom3";
    app.scenes().LoadScene("Gameplay");
    Step(2, kDt);
    EXPECT_EQ(system->PrevSceneIndex(), 1);
    EXPECT_EQ(system->CurrentSceneIndex(), 2);
    EXPECT_EQ(bgm->CurrentBGM(), "storm") << "the play scene's music follows the location";
}

TEST_F(AppShellTest, SwitchTellsTheAppSystemFadesMusicThenLoadsBehindTheShownCover) {
    StartMenu("Templates/Systems/AppLog");
    bgm->Play("calm", -1);
    // 120 frames are two seconds.
    Step(120, kDt);  // the track has faded in
    effects->PlaySound("hum");
    Step(2, kDt);
    std::vector<float> progress;
    // Collects every progress report in order; the end of the test checks that they stay within 0
    // and 1, never fall, and finish at 1.
    transition->OnProgress.Subscribe([&](float p) { progress.push_back(p); });

    transition->ToScene("Map");
    // Both entries are there before any frame has run, so ToScene makes these calls itself, the
    // app system first and the cover second.
    EXPECT_EQ(J(), (std::vector<std::string>{"transition 0 1", "show"}));
    EXPECT_EQ(transition->TargetScene(), "Map");
    platform::Node* musicNode = audio->node()->Find("Bgm/Music");
    ASSERT_TRUE(musicNode);
    CSound* music = musicNode->GetComponent<CSound>();
    ASSERT_TRUE(music && music->IsPlaying());
    // At one unit per second a full volume is only about half gone after these 30 frames, so the
    // track must still be playing.
    Step(30, kDt);  // 0.5 s: the music fades at 1 unit per second
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(app.scenes().activeSceneName(), "Menu") << "nothing loads before the cover is shown";
    // 54 frames in all, just short of the one-second mark at which the effects begin to fade.
    Step(24, kDt);  // 0.9 s
    EXPECT_TRUE(effects->sources()[0]->IsPlaying());
    // 102 frames in all. The music ran out after about 1 s and the effects after about 1.5 s, so
    // both have to be silent by now.
    Step(48, kDt);  // 1.7 s: effects faded out over 0.5 s from the 1 s mark
    EXPECT_FALSE(effects->sources()[0]->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());

    // The cover reports itself shown, and only this call lets the load begin.
    transition->OnShowDone();
    ASSERT_TRUE(StepUntilScene("Map"));
    ASSERT_FALSE(progress.empty());
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], 0.0f);
        EXPECT_LE(progress[i], 1.0f);
        if (i) {
            EXPECT_GE(progress[i], progress[i - 1]);
        }
    }
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(transition->IsTransitioning()) << "the cover stays until the scene is ready";
}

TEST_F(AppShellTest, CoverLiftsWhenTheSceneIsReadyButNeverBeforeTwoSeconds) {
    StartMenu();
    struct Case {
        double readyAfter;     // monotonic seconds between the cover shown and the ready call
        int framesBeforeHide;  // game frames the cover then still stands
    };
    // The frames are what is left of two seconds: ready after 0.5 s leaves 1.5 s, or 90 frames at
    // 60 a second; after 1.9 s it leaves 0.1 s, or 6 frames. At 2.0 s and later nothing is left to
    // wait for.
    for (Case c : {Case{0.5, 90}, Case{1.9, 6}, Case{2.0, 0}, Case{3.0, 0}}) {
        SCOPED_TRACE(c.readyAfter);
        J().clear();
        // Put back to 100 for every case, since the case before left the clock at its own ready
        // time.
        Clock::SetMonotonicOverride(100.0);
        transition->ToScene("Map");
        // The two seconds count from this call, made while the clock reads 100.
        transition->OnShowDone();
        ASSERT_TRUE(StepUntilScene("Map"));
        // Moves the clock straight to the ready time, however many frames the load took.
        Clock::SetMonotonicOverride(100.0 + c.readyAfter);
        transition->OnSceneReady();
        if (c.framesBeforeHide > 0) {
            // For the 90-frame case this runs 89 frames, with the cover still up. The next two
            // make 91, which leaves one frame of slack for rounding in the summed frame times.
            Step(c.framesBeforeHide - 1, kDt);
            EXPECT_EQ(J(), (std::vector<std::string>{"show"}));
            Step(2, kDt);
        }
        // In the cases without a wait no frame runs after OnSceneReady, so the hide has to come
        // from within that call.
        EXPECT_EQ(J(), (std::vector<std::string>{"show", "hide"}));
        transition->OnHideDone();
        EXPECT_FALSE(transition->IsTransitioning());
        // Back to the menu, or the next case would find Map already active and StepUntilScene
        // would return without waiting for a load.
        app.scenes().LoadSceneNow("Menu");
    }
}

TEST_F(AppShellTest, ReadyCallsOutsideALoadAreIgnored) {
    StartMenu();
    transition->OnSceneReady();  // the first scene of the run
    // 150 frames are 2.5 s, longer than the two-second minimum, so a ready call that was taken by
    // mistake would have lifted the cover by now.
    Step(150, kDt);
    EXPECT_TRUE(J().empty());

    Clock::SetMonotonicOverride(500.0);
    transition->ToScene("Map");
    transition->OnSceneReady();  // the scene being left, while the cover still fades in
    Step(150, kDt);
    // OnShowDone is never called here, so the load has not begun; the early ready call must
    // neither start it nor queue a hide.
    EXPECT_EQ(J(), (std::vector<std::string>{"show"}));
    EXPECT_EQ(app.scenes().activeSceneName(), "Menu");
}

TEST_F(AppShellTest, WithoutACoverTheSwitchLoadsAtOnceAndEndsOnReady) {
    StartMenu();
    transition->SetView(nullptr);
    transition->ToScene("Map");
    ASSERT_TRUE(StepUntilScene("Map"));
    // Three seconds after the pinned start, which is past the minimum, so the ready call ends the
    // switch in the same call. Without a cover no OnHideDone is needed.
    Clock::SetMonotonicOverride(103.0);
    transition->OnSceneReady();
    EXPECT_FALSE(transition->IsTransitioning());
}

TEST_F(AppShellTest, AnUnknownOrSecondTargetIsRefusedWithoutACover) {
    StartMenu("Templates/Systems/AppLog");
    // The target is checked before anyone is told, so a refused switch leaves no entry in the
    // journal, only one error line.
    EXPECT_FALSE(transition->ToScene("Nowhere"));
    EXPECT_TRUE(J().empty()) << "neither the app system nor the cover hears of it";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_FALSE(transition->IsTransitioning());

    EXPECT_TRUE(transition->ToScene("Map"));
    // Refused without touching the switch under way: the target stays Map. The error count at the
    // end is still 1, so this refusal is not logged as an error.
    EXPECT_FALSE(transition->ToScene("Gameplay")) << "a second switch while one is under way";
    EXPECT_EQ(J(), (std::vector<std::string>{"transition 0 1", "show"}));
    EXPECT_EQ(transition->TargetScene(), "Map");
    transition->OnShowDone();
    ASSERT_TRUE(StepUntilScene("Map"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

}  // namespace
