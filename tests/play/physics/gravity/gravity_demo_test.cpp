/*
 * Plays one drag and drop through the shipped gravity demo, using pointer input rather than
 * calling the gravity code directly. Touches given in scene units are turned into pixels and fed
 * to the input one frame at a time. The gravity controller's record, the node tree and the
 * collider bounds are then compared to show that they agree on where the cup rests.
 */
#include <gtest/gtest.h>

#include "tests/play/physics/shipped_demo.h"

#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class GravityDemoScenario : public physics_demo::ShippedDemoTest {
protected:
    // 800 by 600 pixels show 32/3 by 8 units: 75 pixels a unit.
    static Vector2 Px(float x, float y) { return {400 + 75 * x, 300 + 75 * y}; }
    // Phase 0 presses, 1 moves and any other value releases. Each call steps one frame, so the
    // game handles every touch before the next arrives.
    void Touch(int phase, Vector2 p) {
        Input& in = Input::Of(app);
        if (phase == 0) in.PointerDown(0, p);
        else if (phase == 1) in.PointerMove(0, p);
        else in.PointerUp(0, p);
        app.Step(1.0f / 60);
    }
};

// The gravity demo as shipped: the plate rests on the table from the start; the cup, dragged over
// the table and let go, falls onto it and rests there beside the plate.
TEST_F(GravityDemoScenario, ADraggedCupFallsOntoTheTable) {
    // Px assumes this resolution; at another size the touches would miss the cup.
    Screen::SetResolution(app, 800, 600);
    ZovGameController* game = LoadDemo("GravityDemo");
    ASSERT_TRUE(game);
    auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity));
    ZovObject* cup = game->GetObjectById("Cup");
    ZovObject* plate = game->GetObjectById("Plate");
    ASSERT_TRUE(gravity && cup && plate);
    // The table is reached through the plate, since a resting object's node is a child of the
    // surface part it lies on.
    ZovSurfacePart* table = plate->node()->parent()->GetComponent<ZovSurfacePart>();
    ASSERT_TRUE(table);
    EXPECT_EQ(gravity->GetSurfacePart(plate), table);

    Touch(0, Px(-3, 1.5f));
    Touch(1, Px(-2.5f, 1.5f));
    // Steps of 0.5 are exact in float, so the loop does reach 2.0, moving 37.5 pixels a frame.
    for (float x = -2.5f; x <= 2.0f; x += 0.5f) Touch(1, Px(x, 1.5f));
    Touch(2, Px(2, 1.5f));
    // The surface is recorded on release, before the cup has come down.
    EXPECT_EQ(gravity->GetSurfacePart(cup), table);
    // Two seconds of frames let the fall finish before the resting state is checked.
    for (int i = 0; i < 120; ++i) app.Step(1.0f / 60);
    auto* g = cup->node()->GetComponent<ZovGravityable>();
    EXPECT_FALSE(g->IsMoving());
    EXPECT_EQ(cup->node()->parent(), table->node());
    // The plate counted from the start plus the cup.
    EXPECT_EQ(table->ZovObjectCount, 2);
    EXPECT_NEAR(cup->Bottom()->Box()->bounds().min().y, table->BoxCollider()->bounds().max().y, 1e-3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
