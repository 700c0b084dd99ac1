#pragma once
// Runs of the whole app in the characters demo room on one data folder, each ended the way a
// quit ends it and required to log no warning or error.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/log_capture.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/play/engine/makers_guard.h"
#include "tests/support/test_app.h"

namespace characters_demo {

class DemoRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::FileSystem::SetPersistentDataPath(data.path());
        // The scene's own layer controller, as the app registers it.
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& game) {
            return std::make_unique<ZovLayerController>(&game, game.ObjectsRoot(), game.DragLayer());
        });
    }
    void TearDown() override {
        platform::FileSystem::SetPersistentDataPath("");
        platform::Log::SetEcho(true);
    }

    // `prepare` runs on the loaded scene before its first frame, that is before its set-up.
    void Run(const std::function<void(platform::App&)>& play, const std::function<void()>& prepare = {}) {
        platform::LogCapture log;
        {
            platform::App app;
            platform::ProjectSettings::ResetToDefaults();
            platform::Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
            platform::ProjectSettings::Load();
            app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
            platform::Screen::SetResolution(app, 1280, 720);
            ASSERT_TRUE(app.scenes().LoadSceneNow("CharactersDemo"));
            if (prepare) prepare();
            app.Step(1.0f / 60);
            play(app);
            app.RaiseQuit();
            app.Step(1.0f / 60);
        }
        platform::Resources::UnloadAll();
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    }

    static platform::Node* Find(const std::string& name) {
        for (auto& root : platform::App::Current()->scenes().activeScene()->roots())
            if (platform::Node* n = root->name() == name ? root.get() : root->FindDeep(name)) return n;
        return nullptr;
    }

    // Screen pixels of a world point, through the scene's main camera.
    static platform::Vector2 Px(platform::Vector2 world) {
        const platform::Vector3 s = platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    static platform::Vector2 World(const platform::Node* n) { return {n->position().x, n->position().y}; }

    static void Tap(platform::App& app, platform::Vector2 px) {
        platform::Input::Of(app).PointerDown(0, px);
        app.Step(1.0f / 60);
        platform::Input::Of(app).PointerUp(0, px);
        app.Step(1.0f / 60);
    }

    // A finger pressed on `node` carries it so that the node comes to rest on `to` (a lifted object
    // floats above the finger, so the finger aims that much below), lifts there, and the landing
    // settles.
    static void Carry(platform::App& app, platform::Node* node, platform::Vector2 to, int settle = 40) {
        platform::Input& in = platform::Input::Of(app);
        platform::Vector2 finger = World(node);
        in.PointerDown(0, Px(finger));
        app.Step(1.0f / 60);
        auto moveTo = [&](platform::Vector2 target, int steps) {
            const platform::Vector2 start = finger;
            for (int i = 1; i <= steps; ++i) {
                finger = start + (target - start) * (i / float(steps));
                in.PointerMove(0, Px(finger));
                app.Step(1.0f / 60);
            }
        };
        moveTo(to, 20);
        for (int i = 0; i < 20; ++i) app.Step(1.0f / 60);
        moveTo(to - (World(node) - finger), 5);
        for (int i = 0; i < 20; ++i) app.Step(1.0f / 60);
        in.PointerUp(0, Px(finger));
        for (int i = 0; i < settle; ++i) app.Step(1.0f / 60);
    }

    game_scene::MakersGuard m_makersGuard;
    testing_support::TempDir data;
};

}  // namespace characters_demo
