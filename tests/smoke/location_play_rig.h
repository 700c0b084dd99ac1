#pragma once
// A child's play in the authored locations through the real App loop: the shipped scenes, a
// finger that drags and taps at world points, and the clocks moving with game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "play/engine/objects/zov_object.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

namespace location_play {

using namespace platform;

constexpr float kDt = 1.0f / 60.0f;
// A dragged prop rides this far above the finger.
constexpr float kLift = 0.7f;

class LocationPlayTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        FileSystem::SetPersistentDataPath(data.path());
        testing_support::AcceptPrivacyNotice();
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
    // scrolls, holds it there for `holdFrames` and lets go.
    void DragTo(Node* prop, float x, float y, int holdFrames = 6) {
        ASSERT_TRUE(prop);
        const Vector2 from = Screen(prop->position().x, prop->position().y);
        Input::Of(app).PointerDown(0, from);
        Run(2);
        for (int i = 1; i <= 20; ++i) {
            Input::Of(app).PointerMove(0, from + (Screen(x, y) - from) * (i / 20.0f));
            Run(1);
        }
        for (int i = 0; i < holdFrames; ++i) {
            Input::Of(app).PointerMove(0, Screen(x, y));
            Run(1);
        }
        Input::Of(app).PointerUp(0, Screen(x, y));
        Run(1);
    }

    // A finger carries a prop so that the prop itself (held above the finger) ends at world
    // (x, y), keeping on the screen while the view scrolls after it, and lets go there.
    void DropAt(Node* prop, float x, float y) {
        ASSERT_TRUE(prop);
        Node* camera = Anywhere("Main Camera");
        Vector2 finger = Screen(prop->position().x, prop->position().y);
        Input::Of(app).PointerDown(0, finger);
        Run(2);
        for (int i = 0; i < 5; ++i) {
            finger.y += 6;
            Input::Of(app).PointerMove(0, finger);
            Run(1);
        }
        for (int i = 0; i < 240; ++i) {
            const Vector2 fingerWorld{camera->position().x + (finger.x - 640) / 72, camera->position().y + (finger.y - 360) / 72};
            const Vector2 want = Screen(x - (prop->position().x - fingerWorld.x), y - (prop->position().y - fingerWorld.y));
            const Vector2 to{std::clamp(want.x, 20.0f, 1260.0f), std::clamp(want.y, 20.0f, 700.0f)};
            const Vector2 gap = to - finger;
            const float length = std::sqrt(gap.x * gap.x + gap.y * gap.y);
            if (length < 1 && std::fabs(prop->position().x - x) < 0.05f && std::fabs(prop->position().y - y) < 0.05f) break;
            finger = length <= 30 ? to : finger + gap * (30 / length);
            Input::Of(app).PointerMove(0, finger);
            Run(1);
        }
        for (int i = 0; i < 6; ++i) {
            Input::Of(app).PointerMove(0, finger);
            Run(1);
        }
        Input::Of(app).PointerUp(0, finger);
        Run(1);
    }
    // Swipes on the floor's front until the view is centred near world x `to`, as far as it goes.
    void ScrollTo(float to) {
        Node* camera = Anywhere("Main Camera");
        for (int swipe = 0; swipe < 12 && std::fabs(camera->position().x - to) > 0.3f; ++swipe) {
            const float dx = std::clamp((camera->position().x - to) * 72, -500.0f, 500.0f);
            const float before = camera->position().x;
            Input::Of(app).PointerDown(0, {640 - dx / 2, 690});
            Run(1);
            for (int i = 1; i <= 10; ++i) {
                Input::Of(app).PointerMove(0, {640 - dx / 2 + dx * (i / 10.0f), 690});
                Run(1);
            }
            Input::Of(app).PointerUp(0, {640 + dx / 2, 690});
            Run(1);
            if (std::fabs(camera->position().x - before) < 1e-3f) break;  // at the edge
        }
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
    // Through the door (room and shop both have it at the same spot) to `other` and back `home`.
    bool ThroughTheDoorAndBack(const std::string& other, const std::string& home, int settle = 150) {
        TapWorld(-5.5f, -1.1f);
        if (!StepUntilLocation(other)) return false;
        Run(150);
        TapWorld(-5.5f, -1.1f);
        if (!StepUntilLocation(home)) return false;
        Run(settle);
        return true;
    }
    // To `other` and back `home` as the map takes a child there, without a door.
    bool AwayAndBack(const std::string& home, const std::string& other = "ferlaroom1", int settle = 60) {
        testing_support::PlayController(app)->ToGame(other);
        if (!StepUntilLocation(other)) return false;
        Run(60);
        testing_support::PlayController(app)->ToGame(home);
        if (!StepUntilLocation(home)) return false;
        Run(settle);
        return true;
    }
    bool ToTheShopAndBack(int settle) { return ThroughTheDoorAndBack("ferlastore1", "ferlaroom1", settle); }

    testing_support::TempDir data;
    testing_support::GameClocks clocks;
};

inline std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : std::string(); }

template <class T>
T* On(Node* n) {
    return n ? n->GetComponent<T>() : nullptr;
}

// The play objects directly below a node, by name.
inline std::string ObjectsOn(Node* n) {
    std::string out;
    for (const auto& c : n->children())
        if (c->GetComponent<ZovObject>()) out += (out.empty() ? "" : " ") + c->name();
    return out;
}

}  // namespace location_play
