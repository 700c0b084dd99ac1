#pragma once
// Opening the shared play scene on a location, and waiting for a switch to land on one.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/object.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/render/screen.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/test_app.h"

namespace testing_support {

// The built-in locations: one folder each below resources/Templates/ClonedSceneNodes/, sorted.
inline std::vector<std::string> LocationFolders() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Templates/ClonedSceneNodes", ec))
        if (entry.is_directory()) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The app's own scenes from the built-in resources: saves in `dataPath`, the shipped build list,
// a screen of that size, and the rooms' own layer controller as the app registers it (other
// fixtures of a test program swap it for stand-ins and clear it).
inline void UseShippedScenes(platform::App& app, const std::string& dataPath, int width = 1280, int height = 720) {
    platform::FileSystem::SetPersistentDataPath(dataPath);
    AcceptPrivacyNotice();
    platform::ProjectSettings::Load();
    app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
    platform::Screen::SetResolution(app, width, height);
    ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& game) {
        return std::make_unique<ZovLayerController>(&game, game.ObjectsRoot(), game.DragLayer());
    });
}

// Loads "Gameplay" building `location`, as the map's way in does.
inline bool OpenLocation(platform::App& app, const std::string& location) {
    RuvoEngine* engine = RuvoEngine::Instance();
    GamePersisters* persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    if (ZovPersister* persister = persisters ? persisters->GetPersister<ZovPersister>() : nullptr)
        persister->GameSceneName = location;
    else
        ZovPersister::SetStartLocation(location);
    return app.scenes().LoadSceneNow("Gameplay");
}

// The active play scene's controller; none outside the play scene.
inline ZovGameController* PlayController(platform::App& app) {
    platform::Scene* scene = app.scenes().activeScene();
    if (!scene || app.scenes().activeSceneName() != "Gameplay") return nullptr;
    for (platform::Node* root : scene->GetRootGameObjects())
        if (auto* game = root->GetComponent<ZovGameController>()) return game;
    return nullptr;
}

// Runs frames until a new play scene has built `location` (the old one is gone).
template <class RunOneFrame>
bool StepUntilLocation(platform::App& app, const std::string& location, RunOneFrame run, int frames = 400) {
    const platform::Ref<ZovGameController> before(PlayController(app));
    auto arrived = [&] {
        ZovGameController* now = PlayController(app);
        return now && !before.Get() && now->GameSceneName == location;
    };
    for (int i = 0; i < frames && !arrived(); ++i) run();
    return arrived();
}

}  // namespace testing_support
