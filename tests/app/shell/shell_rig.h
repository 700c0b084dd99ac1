/*
 * Builds a small game in a temporary resource folder so that tests can drive the scene switcher
 * through the app loop. SetUp pins both clocks, writes the templates and two empty scenes, and
 * points the resources at that folder. StartMenu must come next: it writes and loads the menu
 * scene and fills the shared pointers that the other helpers and the tests use. Stepping frames
 * does not move the pinned clocks, so a test sets them itself when time has to pass.
 */
#pragma once
// A main menu whose engine object carries the persister registry, the app system and the
// authored scene switcher with its loading cover, run through the real App loop with fixed frame
// times and pinned clocks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/scene_transition_manager.h"
#include "app/shell/scene_transition_view.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "platform/device/clock.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/test_app.h"

namespace shell_rig {

// Reads a file of the source tree as text. If it cannot be opened the result is an empty string
// and no error is raised here, so a wrong path shows up later, when the template is used.
inline std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(QLLBY_SOURCE_DIR) + "/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Base fixture that leaves the start to the derived test, which may choose its own list of systems
// before the menu is loaded.
class ShellRig : public testing_support::AppTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        // Pinned to round values, so that a test can work out stamps and remaining times exactly.
        platform::Clock::SetMonotonicOverride(50.0);
        platform::Clock::SetUtcOverride(1000.0);
        platform::FileSystem::SetPersistentDataPath(data.path());
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]}]})");
        // The authored template is copied in unchanged, because the resource root set below no
        // longer reaches the real resources.
        res.Write("Templates/Systems/SceneTransitionManager.json",
                  SourceFile("resources/Templates/Systems/SceneTransitionManager.json"));
        // Map and Gameplay carry no components, so nothing in them reports the scene ready and the
        // test decides when that happens.
        res.Write("Scenes/Map.json", R"({"name": "Map"})");
        res.Write("Scenes/Gameplay.json", R"({"name": "Gameplay"})");
        platform::Resources::SetRoot(res.path());
        platform::Screen::SetResolution(app, 800, 600);
        // "Scenes/Menu" is listed here but written in StartMenu, so it cannot be loaded before
        // that call.
        app.scenes().SetBuildList({"Scenes/Menu", "Scenes/Map", "Scenes/Gameplay"});
    }
    void TearDown() override {
        // The overrides are static and would otherwise carry over into the next test.
        platform::Clock::ResetOverrides();
        platform::FileSystem::SetPersistentDataPath("");
    }

    // The menu with the engine object holding `systems` (template paths, JSON list items).
    void StartMenu(const std::string& systems = R"("Templates/Systems/Persisters",
                                                    "Templates/Systems/SceneTransitionManager")") {
        res.Write("Scenes/Menu.json", R"({"name": "Menu", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": [)" +
                                          systems + "]}]}]}");
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        // One frame lets the engine object start before its systems are looked up.
        Step(1, kDt);
        engine = RuvoEngine::Instance();
        ASSERT_TRUE(engine);
        transition = engine->GetSystem<SceneTransitionManager>();
        // The cover stays null when there is no switcher or its view is of another type. The
        // persister likewise stays null without a registry, so tests that need them assert them
        // first.
        if (transition) cover = dynamic_cast<SceneTransitionView*>(transition->View());
        if (GamePersisters* p = engine->GetSystem<GamePersisters>()) persister = p->GetPersister<ZovPersister>();
    }
    bool StepUntilScene(const std::string& name, int frames = 400) {
        // Runs no frame when the scene is already active. The result is read from the scene
        // itself, so an arrival on the last frame still counts.
        for (int i = 0; i < frames && app.scenes().activeSceneName() != name; ++i) Step(1, kDt);
        return app.scenes().activeSceneName() == name;
    }
    // Frames stepped until `done` holds, or -1 when it does not within `frames`.
    template <class F>
    int FramesUntil(F done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return i;
            Step(1, kDt);
        }
        return done() ? frames : -1;
    }
    // An empty path gives the cover's own node, another path one of its descendants. Without a
    // cover the result is null.
    platform::Node* CoverNode(const std::string& path = "") const {
        platform::Node* n = cover ? cover->node() : nullptr;
        return n && !path.empty() ? n->Find(path) : n;
    }

    testing_support::TempDir res;
    testing_support::TempDir data;
    // Borrowed pointers, filled by StartMenu and null before it. They are not refreshed when a
    // test loads the menu again.
    RuvoEngine* engine = nullptr;
    SceneTransitionManager* transition = nullptr;
    SceneTransitionView* cover = nullptr;
    ZovPersister* persister = nullptr;
};

}  // namespace shell_rig
