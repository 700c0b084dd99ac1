/*
 * Runs the Demo scene through the app's own steps and plays it with injected pointer events. Both
 * tests load the project settings and set the build list before loading the scene by name, and fix
 * the screen at 1280 by 720, on which the pixel positions depend. One taps a fixed pixel and reads
 * the sound, particles and animator; the other turns world points into pixels through the scene's
 * camera and reads a counter.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "play/engine/components/zov_counter.h"
#include "play/engine/controllers/i_raycast_layer_order.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// The scene the README's run command opens: it loads cleanly and its button drives sound,
// particles and animation.
class DemoSceneScenario : public AppTest {};

// Compares root only with the names of the scene's top nodes and takes the first match; rest is
// then looked up from that node, so "Aquarium" with "Fish" gives the fish under that root. An
// empty rest gives the root itself, and an unknown root gives null.
Node* FindPath(Scene* scene, const std::string& root, const std::string& rest = "") {
    for (Node* n : scene->GetRootGameObjects())
        if (n->name() == root) return rest.empty() ? n : n->Find(rest);
    return nullptr;
}

TEST_F(DemoSceneScenario, ButtonPlaysClickSparklesAndWiggle) {
    ProjectSettings::Load();
    app.scenes().SetBuildList(ProjectSettings::buildScenes());
    Screen::SetResolution(1280, 720);
    ASSERT_TRUE(app.scenes().LoadSceneNow("Demo"));
    for (int i = 0; i < 150; ++i) app.Step(1.0f / 60);  // the opening burst dies out
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    Scene* scene = app.scenes().activeScene();
    auto* click = FindPath(scene, "ClickSound")->GetComponent<AudioSource>();
    auto* sparkles = FindPath(scene, "Sparkles")->GetComponent<ParticleSystem>();
    auto* fish = FindPath(scene, "Aquarium", "Fish")->GetComponent<Animator>();
    auto* music = FindPath(scene, "Music")->GetComponent<AudioSource>();
    ASSERT_TRUE(click && sparkles && fish && music);
    // The state before the tap: with the click silent and no particles alive, what is found
    // afterwards can be put down to the tap.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(sparkles->particleCount(), 0);

    // Tap the button at the bottom-right corner (pixels, origin bottom-left).
    auto& input = Input::Of(app);
    // The point is 144 pixels in from the right edge (1280 - 1136) and 64 up. Press and release
    // fall in separate steps, so the app sees the pointer held for one of them.
    input.PointerDown(0, {1136, 64});
    app.Step(1.0f / 60);
    input.PointerUp(0, {1136, 64});
    for (int i = 0; i < 6; ++i) app.Step(1.0f / 60);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_GT(sparkles->particleCount(), 0);
    // Six steps are only 0.1 s, so layer 1 may still be blending; a transition counts as well as
    // the state itself.
    EXPECT_TRUE(fish->GetCurrentAnimatorStateInfo(1).IsName("Wiggle") || fish->IsInTransition(1));
}

// The music box is a play object: a tap on it reaches its counter only because the scene's hit
// order lists its tap area; a tap beside it winds nothing.
TEST_F(DemoSceneScenario, TappingTheMusicBoxWindsIt) {
    ProjectSettings::Load();
    app.scenes().SetBuildList(ProjectSettings::buildScenes());
    Screen::SetResolution(1280, 720);
    ASSERT_TRUE(app.scenes().LoadSceneNow("Demo"));
    app.Step(1.0f / 60);
    Scene* scene = app.scenes().activeScene();
    auto* game = FindPath(scene, "PlayController")->GetComponent<ZovGameController>();
    Node* area = FindPath(scene, "PlayContent", "MusicBox/Parts/TapArea");
    Node* crank = FindPath(scene, "PlayContent", "MusicBox/Parts/Crank");
    auto* counter = FindPath(scene, "PlayContent", "MusicBox")->GetComponent<ZovCounter>();
    auto* camera = FindPath(scene, "Main Camera")->GetComponent<Camera>();
    ASSERT_TRUE(game && area && crank && counter && camera);
    ASSERT_TRUE(game->RaycastLayerOrder());
    // Asked before any tap, so that an unlisted area fails here by itself and not just as a
    // counter that stays at 0.
    EXPECT_GT(game->RaycastLayerOrder()->GetRaycastLayerOrderIndex(area), 0);

    auto& input = Input::Of(app);
    auto tap = [&](Vector3 world) {
        const Vector3 px = camera->WorldToScreenPoint(world);
        input.PointerDown(0, {px.x, px.y});
        app.Step(1.0f / 60);
        input.PointerUp(0, {px.x, px.y});
        app.Step(1.0f / 60);
    };
    // The miss comes first: the counter must still be 0 after it, so the 1 below belongs to the
    // second tap alone.
    tap({-3, -3, 0});
    EXPECT_EQ(counter->m_cur, 0);
    const Vector3 centre = area->GetComponent<Collider2D>()->bounds().center;
    tap(centre);
    EXPECT_EQ(counter->m_cur, 1);
    // The count is there within the tap's own two steps, but the crank turns over time and gets
    // ten more, about 0.17 s, to pass one degree.
    for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);
    EXPECT_GT(crank->localEulerAngles().z, 1.0f) << "the crank turns";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
