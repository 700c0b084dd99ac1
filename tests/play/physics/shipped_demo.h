#pragma once
// A demo scene as shipped in resources/, with the scene's own layering whatever earlier tests of
// the same program set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/support/makers_guard.h"
#include "tests/support/test_app.h"

namespace physics_demo {

class ShippedDemoTest : public testing_support::AppTest {
    game_scene::MakersGuard m_makersGuard;

protected:
    void SetUp() override {
        platform::Resources::SetRoot("");
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& g) {
            return std::make_unique<ZovLayerController>(&g, g.ObjectsRoot(), g.DragLayer());
        });
    }
    void TearDown() override { platform::ProjectSettings::ResetToDefaults(); }

    // Loads the named demo from the build list, runs its first frame and returns its play
    // controller (null, with a failure, when it has none).
    ZovGameController* LoadDemo(const std::string& scene) {
        platform::ProjectSettings::Load();
        app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
        if (!app.scenes().LoadSceneNow(scene)) {
            ADD_FAILURE() << scene << " does not load";
            return nullptr;
        }
        app.Step(1.0f / 60);
        for (platform::Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayController") return n->GetComponent<ZovGameController>();
        ADD_FAILURE() << scene << " has no play controller";
        return nullptr;
    }
};

}  // namespace physics_demo
