// Drops in the room played by finger through the real App loop: a character let go in mid-air
// falls and lands like any prop and is found there on the next start; a prop that lands is drawn
// in front of what it lands among; a prop put into a hand sits in the raised hand, in front of
// the body, and the arm comes down when the prop is taken out again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "platform/core/app.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "tests/characters/characters_room_rig.h"

using namespace platform;

namespace {

class DropsInTheRoom : public characters_room::RoomRunsTest {};

TEST_F(DropsInTheRoom, ACharacterLetGoInMidAirFallsOntoTheFloorAndIsFoundThereNextTime) {
    float landedX = 0, landedY = 0;
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid);
        Carry(app, kid->node(), {1.6f, 1.4f}, 2);
        // Let go, it is on its way down rather than hanging where the finger left it.
        const float released = World(kid->node()).y;
        Steps(app, 4);
        EXPECT_LT(World(kid->node()).y, released - 0.05f) << "it falls";
        Steps(app, 90);
        ZovGravityable* fall = kid->node()->GetComponent<ZovGravityable>();
        ASSERT_TRUE(fall);
        EXPECT_FALSE(fall->IsMoving());
        ASSERT_TRUE(kid->node()->parent());
        EXPECT_EQ(kid->node()->parent()->name(), "FloorSurfaceCol");
        // Its feet rest on the floor's top edge.
        const Node* bottom = kid->node()->FindChild("Bottom");
        const Node* floor = Find("FloorSurfaceCol");
        ASSERT_TRUE(bottom && floor);
        const float floorTop = floor->GetComponent<BoxCollider2D>()->bounds().max().y;
        EXPECT_NEAR(bottom->position().y, floorTop, 0.3f);
        landedX = World(kid->node()).x;
        landedY = World(kid->node()).y;
    });
    Run([&](App&) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid && kid->node()->parent());
        EXPECT_EQ(kid->node()->parent()->name(), "FloorSurfaceCol");
        EXPECT_NEAR(World(kid->node()).x, landedX, 0.01f);
        EXPECT_NEAR(World(kid->node()).y, landedY, 0.01f);
    });
}

}  // namespace
