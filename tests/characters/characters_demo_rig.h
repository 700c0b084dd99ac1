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

    void Run(const std::function<void(platform::App&)>& play) {
        platform::LogCapture log;
        {
            platform::App app;
            platform::ProjectSettings::ResetToDefaults();
            platform::Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
            platform::ProjectSettings::Load();
            app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
            platform::Screen::SetResolution(app, 1280, 720);
            ASSERT_TRUE(app.scenes().LoadSceneNow("CharactersDemo"));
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

    game_scene::MakersGuard m_makersGuard;
    testing_support::TempDir data;
};

}  // namespace characters_demo
