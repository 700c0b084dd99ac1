// The kitchen's wings played as a child plays them, through the real App loop with injected
// touches: the produce fridge hands out the food on its display, the seafood washer carries
// food into its basin, and the conveyor oven bakes what lies on its tray and carries it out.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/node.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/zov_food_conveyer.h"
#include "props/food/zov_food_produce.h"
#include "props/food/zov_seafood_washer.h"
#include "props/general/zov_display.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kKitchen = "ferla_kingdom_kitchen";

class KitchenMachinesPlayTest : public LocationPlayTest {};

TEST_F(KitchenMachinesPlayTest, TheFridgeHandsOutItsFoodAndTheWasherCarriesItIntoTheBasin) {
    Open(kKitchen);
    ScrollTo(-18.1f);
    auto* fridge = On<ZovFoodProduce>(Prop("fkkFoodFridge"));
    auto* washer = On<ZovSeafoodWasher>(Prop("fkkSeafoodWasher"));
    ASSERT_TRUE(fridge && washer);
    Node* shelf = Prop("fkkFoodFridge/FridgeShelfCol");

    TapWorld(-25.2f + 0.95f, -2.2f + 1.35f);  // the display's next picture: cheese
    EXPECT_EQ(On<ZovDisplay>(Prop("fkkFoodFridge"))->m_imageNum, 2);
    TapWorld(-25.2f, -2.2f + 0.55f);  // the button
    Run(30);
    EXPECT_TRUE(fridge->IsOpen());
    EXPECT_EQ(ObjectsOn(shelf), "fkkFridgeCheese1");
    TapWorld(-25.2f, -2.2f + 0.55f);
    TapWorld(-25.2f + 0.95f, -2.2f + 1.35f);
    Run(10);
    EXPECT_EQ(ObjectsOn(shelf), "fkkFridgeCheese1") << "the open fridge gives nothing more";
    EXPECT_EQ(On<ZovDisplay>(Prop("fkkFoodFridge"))->m_imageNum, 2) << "and its display is locked";

    // The cheese, taken off the shelf, goes onto the washer's belt and rides into the basin.
    DropAt(Anywhere("fkkFridgeCheese1"), -22.4f, -2.4f);
    Run(20);
    EXPECT_FALSE(fridge->IsOpen()) << "taking the food closed the door";
    EXPECT_EQ(ParentName(Anywhere("fkkFridgeCheese1")), "WasherBeltCol");
    Run(240);
    EXPECT_EQ(ParentName(Anywhere("fkkFridgeCheese1")), "WashBasin");
    EXPECT_EQ(washer->Bobbing(), 1u);
    EXPECT_TRUE(Prop("fkkSeafoodWasher/Parts/WaterFront")->activeSelf());

    // The arrows choose a crab and the switch sets one out at the belt's start.
    TapWorld(-21.3f, -2.7f + 1.1f);
    EXPECT_EQ(washer->m_currentIndex, 1);
    TapWorld(-21.3f - 1.95f, -2.7f + 1.0f);
    Run(30);
    ASSERT_EQ(washer->OnBelt().size(), 1u);
    Run(240);
    EXPECT_EQ(washer->Bobbing(), 2u) << "the crab rode into the basin too";
    EXPECT_EQ(Prop("fkkSeafoodWasher/WashBasin")->childCount(), 2);
}

TEST_F(KitchenMachinesPlayTest, TheConveyorOvenBakesTheTrayAndCarriesTheResultOut) {
    Open(kKitchen);
    ScrollTo(23.1f);
    auto* oven = On<ZovFoodConveyer>(Prop("fkkConveyorOven"));
    ASSERT_TRUE(oven);
    ASSERT_EQ(oven->Tray().size(), 1u) << "the potato waits on the tray";
    TapWorld(26.3f, -1.3f);
    Run(60);
    EXPECT_TRUE(oven->Tray().empty());
    Node* belt = Prop("fkkConveyorOven/ConveyerBeltCol");
    ASSERT_EQ(belt->childCount(), 1) << "the baked potato came out";
    Node* baked = belt->GetChild(0);
    EXPECT_NE(baked->name(), "fkkConveyerPotato");
    Run(300);
    EXPECT_TRUE(oven->OnBelt().empty());
    EXPECT_NEAR(baked->localPosition().x, 1.5f, 0.05f) << "it stopped at the belt's end";
}

}  // namespace
