/*
 * Plays one drag on the shipped stick demo without real input. The test loads the scene, picks the
 * pear up through the collision controller, moves its node over the plate and submits the drop. It
 * then steps the app until the stick is over and reads the result from the node tree, the plate's
 * count and the log.
 */
#include <gtest/gtest.h>

#include "tests/play/physics/shipped_demo.h"

#include <string>

#include "platform/data/project_settings.h"
#include "platform/core/scene.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "platform/resources/resources.h"
#include "play/physics/stick/zov_stickable.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class StickDemoScenario : public physics_demo::ShippedDemoTest {};

// The stick demo as shipped: an apple lies on the plate from the start, and a pear dropped on
// the plate sticks there with its bottom on the plate, which is then full.
TEST_F(StickDemoScenario, ApplesOnThePlateStayAndAPearDroppedThereSticks) {
    ZovGameController* game = LoadDemo("StickDemo");
    ASSERT_TRUE(game);
    auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
    ZovObject* apple = game->GetObjectById("Apple");
    ZovObject* pear = game->GetObjectById("Pear");
    ASSERT_TRUE(collision && apple && pear);
    // The plate is reached through the apple's parent, so this also proves that the apple hangs
    // directly under a place part after loading.
    auto* plate = apple->node()->parent()->GetComponent<ZovPlaceColliderPart>();
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->ZovObjectCount, 1);
    EXPECT_EQ(collision->GetPlacePart(apple), plate);

    collision->OnObjectStartDrag(pear);
    pear->node()->SetPosition({0.6f, -0.8f, 0});
    app.Step(1.0f / 60);
    EXPECT_TRUE(collision->IsCollisionSubmitted({0, 0}, pear));
    // Twenty frames are about 0.33 s, which outlasts the 0.22 s of a stick's turn and scale.
    for (int i = 0; i < 20; ++i) app.Step(1.0f / 60);
    EXPECT_EQ(pear->node()->parent(), plate->node());
    EXPECT_EQ(plate->ZovObjectCount, 2);
    EXPECT_TRUE(plate->IsZovObjectChildFull());
    EXPECT_FALSE(pear->ComponentSystem().GetComponent<ZovStickable>()->IsSticking());
    // The bottom point is in the pear's own space, so it is turned into world space before being
    // compared with the plate's position.
    const Vector2 bottom = pear->Bottom()->NormalizedBottomPos;
    const Vector3 at = pear->node()->TransformPoint({bottom.x, bottom.y, 0});
    EXPECT_NEAR(at.x, plate->node()->position().x, 1e-3);
    EXPECT_NEAR(at.y, plate->node()->position().y, 1e-3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
