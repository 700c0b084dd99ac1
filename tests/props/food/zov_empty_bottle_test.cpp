#include "props/food/zov_empty_bottle.h"

#include <gtest/gtest.h>

#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;

namespace {

class EmptyBottleTest : public LiquidsTest {};

// The bottle answers for its drinkable, and picking it up lets go of a machine waiting for it.
TEST_F(EmptyBottleTest, TheBottleSpeaksForItsDrinkAndAPickUpLetsGoOfTheMachine) {
    ASSERT_TRUE(Load(Glass("Bottle", 0, 0, -1, "cola", "#FFFFFF", "", "", R"({"type": "ZovEmptyBottle"})") + "," +
                     Glass("Full", 3, 0, 0, "cola", "#FFFFFF", "", "", R"({"type": "ZovEmptyBottle"})")));
    auto* bottle = Obj("Bottle")->node()->GetComponent<ZovEmptyBottle>();
    EXPECT_EQ(bottle->Drinkable(), Drink("Bottle"));
    EXPECT_EQ(bottle->DrinkID(), "water");
    EXPECT_TRUE(bottle->GlassIsEmpty());
    EXPECT_FALSE(Obj("Full")->node()->GetComponent<ZovEmptyBottle>()->GlassIsEmpty());
    Drink("Bottle")->OnGlassFull = [] {};
    bottle->OnStartDrag();
    EXPECT_FALSE(Drink("Bottle")->OnGlassFull);
}

}  // namespace
