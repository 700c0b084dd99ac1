/*
 * Writes each test's audio clips, system templates and scenes as JSON into a temp folder, then
 * points the resource loader, the save path and the screen at fixed values. EngineNode names those
 * templates, so a scene that contains its node starts the systems; Load writes such a scene, loads
 * it and runs one frame. The lookup helpers all go through the current engine instance, so they
 * only give useful answers after a scene with the engine node has loaded. The touch helpers share
 * pointer 0 and run one frame per event, which lets the loop handle each press, move and release
 * separately.
 */
#pragma once
// Scaffolding for the app's own scenes: the engine object with the persister registry (app and
// character persisters), the audio system with effect clips, the app system, the scene switcher
// (no cover, so switches run at once) and the text service; scene files written into a temp
// resources folder and run through the real App loop with touches in screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_transition_manager.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/c_sound.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/persistence/zov_persister.h"
#include "tests/framework/audio/audio_rig.h"
#include "tests/support/gameplay_scene.h"
#include "tests/support/test_app.h"

namespace app_rig {

// Sixty steps of this length make one second, which is how the tests turn frame counts into time.
constexpr float kDt = 1.0f / 60.0f;

// The sound-effect clips the menu and the map play.
inline const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names{"button",
                                                "button_submit",
                                                "select_scene",
                                                "vo_welcome_ferla",
                                                "vo_welcome_neighborhood",
                                                "vo_world_map",
                                                "vo_back_town",
                                                "vo_enjoying_neighborhood",
                                                "menu_jingle"};
    return names;
}

class AppSceneTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        // The save path is static, so it outlives the test; pointing it at this test's own folder
        // keeps saves from leaking between tests, and TearDown clears it.
        platform::FileSystem::SetPersistentDataPath(data.path());
        platform::AudioEngine::Of(app);
        // The folder must agree with m_pathSfx in the audio template below: "button" is written as
        // Audio/Sfx/button.wav. The music file follows the same rule with m_path and the "calm"
        // entry of m_allBGM.
        for (const std::string& name : EffectNames()) res.Write("Audio/Sfx/" + name + ".wav", audio_rig::Wav(2.0f));
        res.Write("Audio/Music/calm.wav", audio_rig::Wav(4.0f));
        res.Write("Audio/MainMixer.json", R"({"groups": [{"name": "Master"}, {"name": "Music"}, {"name": "Sfx"}],
            "exposedParameters": [{"name": "MasterVolume", "group": "Master"}]})");
        res.Write("JSON/Characters/DefaultCharDesign.json", R"({"keyData": ["adult1", "kid1"], "valueData": [
            {"m_skinColor": [10, 20, 30, 255]}, {"m_skinColor": [1, 2, 3, 255]}]})");
        // The default character uses "adult1", one of the keys of the design file above, so the
        // two files must change together.
        res.Write("JSON/Characters/DefaultCharacterScene.json", R"({"m_sceneDefaults": [
            {"m_sceneName": "ferlaroom1", "m_defaultCharList": [{"m_characterID": "adult1", "m_sceneData": {
              "m_currentScene": "ferlaroom1", "m_parent": "Sofa"}}]}]})");
        res.Write("locale/locale_en.json", R"({"play": "Play"})");
        res.Write("locale/locale_fr.json", R"({"play": "Jouer"})");
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                         {"name": "Location", "components": [{"type": "ZovGamePersister"}]}]})");
        // Builds the child nodes S0 to S5, each with a source and the sound that refers to it on
        // the same node. The comma goes before every entry but the first, so i = 1 adds a comma
        // and then S1.
        std::string pool;
        for (int i = 0; i < 6; ++i)
            pool +=
                std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                R"(", "components": [{"type": "AudioSource"}, {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]})";
        // These references name the nodes of the loop above, so both loops need the same count; a
        // longer list here would point at nodes that do not exist.
        std::string refs;
        for (int i = 0; i < 6; ++i)
            refs += std::string(i ? "," : "") + R"({"ref": "S)" + std::to_string(i) + R"(", "component": "CSound"})";
        res.Write("Templates/Systems/Audio.json", R"({
          "name": "AudioSystem", "components": [{"type": "AudioSystem", "m_audioMixer": "Audio/MainMixer"}],
          "children": [
            {"name": "Sfx", "components": [{"type": "SfxManager", "m_pathSfx": "Audio/Sfx/", "m_sources": [)" +
                                                      refs + R"(]}], "children": [)" + pool + R"(]},
            {"name": "Bgm", "components": [{"type": "BgmManager", "m_gameplaySceneName": "Gameplay",
                "m_path": "Audio/Music", "m_sourceSound": {"ref": "Music", "component": "CSound"}, "m_allBGM": ["calm"]}],
             "children": [{"name": "Music", "components": [{"type": "AudioSource"}, {"type": "CSound"}]}]}]})");
        res.Write("Templates/Systems/App.json", R"({"name": "App", "components": [{"type": "QllbyZovSystem"}]})");
        res.Write("Templates/Systems/Transition.json",
                  R"({"name": "Transition", "components": [{"type": "SceneTransitionManager"}]})");
        // Path, prefix and code join to the files written above: "locale", "locale_" and "en" give
        // locale/locale_en.json.
        res.Write("Templates/Systems/Locale.json", R"({"name": "Languages", "components": [
            {"type": "QllbyZovLocale", "m_languages": [{"m_code": "en"}, {"m_code": "fr"}], "m_path": "locale",
             "m_prefix": "locale_", "m_defaultLanguage": "en"}]})");
        res.Write("Scenes/Gameplay.json", R"({"name": "Gameplay"})");
        platform::Resources::SetRoot(res.path());
        // Menu, Map and Room are listed before their files exist; a test writes the ones it needs
        // before loading them.
        app.scenes().SetBuildList({"Scenes/Menu", "Scenes/Map", "Scenes/Gameplay", "Scenes/Room"});
        // Touches are in screen pixels, so this size fixes their meaning: the centre is (400,
        // 300).
        platform::Screen::SetResolution(app, 800, 600);
    }
    void TearDown() override { platform::FileSystem::SetPersistentDataPath(""); }

    // The engine object's node, for the first scene of a run.
    static std::string EngineNode() {
        return R"({"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
            ["Templates/Systems/Persisters", "Templates/Systems/Audio", "Templates/Systems/App",
             "Templates/Systems/Transition", "Templates/Systems/Locale"]}]})";
    }

    // Writes the scene file and loads it now; its first frame has run on return.
    void Load(const std::string& name, const std::string& json) {
        res.Write("Scenes/" + name + ".json", json);
        // A failed assertion here leaves only Load, not the test that called it, so the caller
        // still runs its next line.
        ASSERT_TRUE(app.scenes().LoadSceneNow(name));
        Step(1, kDt);
    }

    // "Root/Child/..." from a root of the active scene.
    static platform::Node* Find(const std::string& path) { return game_scene::FindPath(path); }
    // Asks for the engine on every call and gives null when there is none, so no pointer is kept
    // across scene loads.
    template <class T>
    static T* System() {
        RuvoEngine* engine = RuvoEngine::Instance();
        return engine ? engine->GetSystem<T>() : nullptr;
    }
    static SfxManager* Effects() {
        AudioSystem* audio = System<AudioSystem>();
        return audio ? audio->GetManager<SfxManager>() : nullptr;
    }
    static ZovPersister* AppPersister() {
        GamePersisters* persisters = System<GamePersisters>();
        return persisters ? persisters->GetPersister<ZovPersister>() : nullptr;
    }
    // The clips the effect sources hold now, waiting or playing.
    static std::vector<std::string> Effecting() {
        // Goes through the whole pool and skips empty references. A clip held by two sources is
        // listed twice.
        std::vector<std::string> out;
        if (SfxManager* sfx = Effects())
            for (const auto& ref : sfx->sources())
                if (CSound* s = ref.Get(); s && s->IsBusy()) out.push_back(s->GetAudioName());
        return out;
    }
    // Compares whole names, so "button" does not match "button_submit".
    static bool Effecting(const std::string& name) {
        for (const std::string& e : Effecting())
            if (e == name) return true;
        return false;
    }
    // The scene the switcher is heading for, "" when none.
    static std::string Target() {
        // A missing switcher also gives "", so an empty answer alone does not prove that the
        // switcher exists.
        SceneTransitionManager* t = System<SceneTransitionManager>();
        return t ? t->TargetScene() : std::string();
    }

    // Every error line so far, one a line.
    std::string Errors() const {
        std::string out;
        for (const auto& line : log.lines())
            if (line.level == platform::LogLevel::Error) out += line.text + "\n";
        return out;
    }

    platform::Input& In() { return platform::Input::Of(app); }
    void Down(platform::Vector2 p) {
        In().PointerDown(0, p);
        Step(1, kDt);
    }
    void Move(platform::Vector2 p) {
        In().PointerMove(0, p);
        Step(1, kDt);
    }
    void Up(platform::Vector2 p) {
        In().PointerUp(0, p);
        Step(1, kDt);
    }
    // Press and release fall in two successive frames, so a tap takes two steps.
    void Tap(platform::Vector2 p) {
        Down(p);
        Up(p);
    }

    testing_support::TempDir res;
    testing_support::TempDir data;
};

}  // namespace app_rig
