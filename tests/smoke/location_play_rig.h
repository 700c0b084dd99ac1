#pragma once
// A child's play in the authored locations through the real App loop: the shipped scenes, a
// finger that drags and taps at world points, and the clocks moving with game time.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

namespace location_play {

using namespace platform;

constexpr float kDt = 1.0f / 60.0f;

class LocationPlayTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        FileSystem::SetPersistentDataPath(data.path());
        ASSERT_TRUE(ProjectSettings::Load());
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        Renderer::Of(app);
    }
    void TearDown() override {
        FileSystem::SetPersistentDataPath("");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            clocks.Advance(kDt);
        }
    }
    void Open(const std::string& location) {
        ASSERT_TRUE(testing_support::OpenLocation(app, location));
        Run(60);
    }
    Node* Prop(const std::string& path) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayContent") return n->Find("GameplayGroup/" + path);
        return nullptr;
    }
    Node* Anywhere(const std::string& name) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects()) {
            if (n->name() == name) return n;
            if (Node* found = n->FindDeep(name)) return found;
        }
        return nullptr;
    }
    // The play camera shows 10 units on 720 pixels; the room and the shop are wider, so it
    // scrolls sideways when a prop is dragged near an edge.
    Vector2 Screen(float x, float y) {
        Node* camera = Anywhere("Main Camera");
        const float cx = camera ? camera->position().x : 0, cy = camera ? camera->position().y : 0;
        return {640 + 72 * (x - cx), 360 + 72 * (y - cy)};
    }
    // A finger drags a prop by its centre to a world point, following it while the view
    // scrolls, and lets go there.
    void DragTo(Node* prop, float x, float y) {
        ASSERT_TRUE(prop);
        const Vector2 from = Screen(prop->position().x, prop->position().y);
        Input::Of(app).PointerDown(0, from);
        Run(2);
        for (int i = 1; i <= 20; ++i) {
            Input::Of(app).PointerMove(0, from + (Screen(x, y) - from) * (i / 20.0f));
            Run(1);
        }
        for (int i = 0; i < 6; ++i) {
            Input::Of(app).PointerMove(0, Screen(x, y));
            Run(1);
        }
        Input::Of(app).PointerUp(0, Screen(x, y));
        Run(1);
    }

    void TapWorld(float x, float y) {
        Input::Of(app).PointerDown(0, Screen(x, y));
        Run(1);
        Input::Of(app).PointerUp(0, Screen(x, y));
        Run(1);
    }
    bool StepUntilLocation(const std::string& location) {
        return testing_support::StepUntilLocation(app, location, [this] { Run(1); });
    }

    testing_support::TempDir data;
    testing_support::GameClocks clocks;
};

inline std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : std::string(); }

}  // namespace location_play
