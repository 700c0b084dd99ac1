/*
 * Loads the water demo and checks it in two stages: first the state right after loading, meaning
 * waves, shared materials and the rocket's place in space, then the movement over a stretch of
 * frames. The controllers and objects come from the loaded game controller, so the scene has to
 * load before anything else can be checked.
 */
#include <gtest/gtest.h>

#include "tests/play/physics/shipped_demo.h"

#include <cstdlib>
#include <string>

#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/water/zov_outer_space_area_controller.h"
#include "play/physics/water/zov_water_area_controller.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class WaterDemoScenario : public physics_demo::ShippedDemoTest {};

// The water demo as shipped: the boat and the ball float on the pond with their own waves, the
// duck in the boat shares the boat's water look, the rocket floats in space and the fish in the
// tank is tinted.
TEST_F(WaterDemoScenario, TheDemoFloatsItsObjects) {
    // Called for its effect alone, before the demo loads, so the renderer is there from the first
    // frame.
    Renderer::Of(app);
    ZovGameController* game = LoadDemo("WaterDemo");
    ASSERT_TRUE(game);
    auto* water = dynamic_cast<ZovWaterAreaController*>(game->GetController(ComponentControllerKind::WaterArea));
    auto* space = dynamic_cast<ZovOuterSpaceAreaController*>(game->GetController(ComponentControllerKind::OuterSpace));
    ASSERT_TRUE(water && space);
    ZovObject* boat = game->GetObjectById("Boat");
    ZovObject* duck = game->GetObjectById("Duck");
    ZovObject* rocket = game->GetObjectById("Rocket");
    ZovObject* fish = game->GetObjectById("Fish");
    ASSERT_TRUE(boat && duck && rocket && fish);

    // The duck adds no third wave, because a carried object uses its carrier's; the material check
    // below compares pointers, so an equal copy would fail.
    EXPECT_EQ(water->WaveCount(), 2u) << "the boat and the ball";
    ASSERT_NE(water->WaveOf(boat), nullptr);
    EXPECT_EQ(duck->Parts().Sprites().front()->material(), water->WaveOf(boat)->m_material);
    EXPECT_EQ(water->WaveOf(boat)->m_material->shader(), "Sprites/WaterSurface");
    EXPECT_EQ(fish->Parts().Sprites().front()->material()->shader(), "Sprites/DeepWater");
    EXPECT_NE(space->PlaceOf(rocket), nullptr);

    const float boatRest = boat->node()->localPosition().y;
    const float rocketRest = rocket->node()->localPosition().y;
    float boatLow = boatRest, rocketLow = rocketRest;
    // Runs 90 frames of 1/60 s, 1.5 seconds in all. The lowest height is kept from each frame
    // because bobbing objects rise again, so the final position alone could miss the dip.
    for (int i = 0; i < 90; ++i) {
        app.Step(1.0f / 60);
        boatLow = std::min(boatLow, boat->node()->localPosition().y);
        rocketLow = std::min(rocketLow, rocket->node()->localPosition().y);
    }
    EXPECT_LT(boatLow, boatRest - 0.05f);
    EXPECT_LT(rocketLow, rocketRest - 0.05f);
    // The screenshot is written only when the variable names a directory; the checks don't depend
    // on it.
    if (const char* dir = std::getenv("QLLBY_SHOT_DIR"))
        Renderer::Of(app).SaveScreenshot(std::string(dir) + "/water_demo.png");
}

}  // namespace
