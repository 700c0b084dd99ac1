// The building site's painting and cleaning corner played by touch: the broom wipes the car's
// dirt, a bucket goes into the paint machine and is filled, the roller dipped into it paints the
// wall, and the wall's picture is there on the next visit.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "props/home/zov_car_scratch.h"
#include "props/home/zov_cleaning_task.h"
#include "props/home/zov_flat_tire.h"
#include "props/home/zov_mountain_easel.h"
#include "props/home/zov_spade.h"
#include "props/rides/zov_cement.h"
#include "props/home/zov_drawable_brick_wall.h"
#include "props/home/zov_paint_bucket.h"
#include "props/home/zov_paint_machine.h"
#include "props/home/zov_paint_roller.h"
#include "tests/smoke/location_play_rig.h"
#include "tests/support/play_location.h"

namespace {

using namespace location_play;

class ConstructionPaintPlayTest : public LocationPlayTest {};

// One colour index is followed from hand to hand: two taps on the machine must give 2, pouring
// puts 2 in the bucket, the dip puts 2 on the roller, and only then is the wall rolled. Each stage
// needs the one before it, so the first failed check tells where the colour was lost.
TEST_F(ConstructionPaintPlayTest, TheBroomCleansTheCarAndTheRollerPaintsTheWallInTheMachinesColour) {
    Open("ferla_outing_construction");
    ScrollTo(13.5f);
    auto* task = On<ZovCleaningTask>(Prop("CleaningTask"));
    ASSERT_TRUE(task);
    // The mark is looked up again before each stroke because it leaves the scene once wiped off,
    // and a pointer kept from the last stroke could be stale. Five strokes are the upper limit for
    // each mark, and the loop stops early as soon as the lookup finds nothing.
    for (const char* dirt : {"CarDirt1", "CarDirt2"})
        for (int stroke = 0; stroke < 5 && Prop(std::string("DirtyCar/") + dirt); ++stroke) {
            Node* mark = Prop(std::string("DirtyCar/") + dirt);
            DropAt(Anywhere("foconsBroom"), mark->position().x, mark->position().y);
            Run(30);
        }
    Run(60);
    EXPECT_FALSE(Prop("DirtyCar/CarDirt1")) << "wiped away and thrown out";
    EXPECT_FALSE(Prop("DirtyCar/CarDirt2"));
    EXPECT_TRUE(task->IsDone());

    Node* bucketNode = Anywhere("foconsBucket");
    Node* place = Prop("PaintMachine/PaintMachineBucketPlace");
    DropAt(bucketNode, place->position().x, place->position().y + 0.3f);
    Run(30);
    auto* machine = On<ZovPaintMachine>(Prop("PaintMachine"));
    auto* bucket = On<ZovPaintBucket>(bucketNode);
    ASSERT_TRUE(machine && bucket);
    EXPECT_EQ(machine->Bucket(), bucket);
    for (int i = 0; i < 2; ++i) {
        TapWorld(Prop("PaintMachine/NextButton")->position().x, Prop("PaintMachine/NextButton")->position().y);
        Run(10);
    }
    // Choosing a colour and pouring it are separate presses, so the bucket's index is read only
    // after this one.
    TapWorld(Prop("PaintMachine/PourButton")->position().x, Prop("PaintMachine/PourButton")->position().y);
    Run(10);
    EXPECT_EQ(bucket->ColorIndex(), 2);

    Node* rollerNode = Anywhere("foconsRoller");
    auto* roller = On<ZovPaintRoller>(rollerNode);
    ASSERT_TRUE(roller);
    Node* dip = bucketNode->Find("PaintBucketColliderPart");
    DropAt(rollerNode, dip->position().x, dip->position().y + 0.2f);
    Run(30);
    EXPECT_EQ(roller->ColorIndex(), 2);
    EXPECT_TRUE(roller->CanDraw());
    Node* wallNode = Prop("BrickWall");
    // The two drops lie 0.8 to either side of the wall's middle, the second 0.3 higher, which
    // takes the roller over 1.6 units of the wall between them.
    DropAt(rollerNode, wallNode->position().x - 0.8f, wallNode->position().y);
    DropAt(rollerNode, wallNode->position().x + 0.8f, wallNode->position().y + 0.3f);
    auto* wall = On<ZovDrawableBrickWall>(wallNode);
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->HasTexture());
    // Kept for after the reload, where the new wall must match it pixel for pixel; having a
    // texture at all would not prove that the same picture came back.
    const auto painted = wall->PaintTexture()->GetPixels32();

    // The save has to come before the second Open, which loads the location anew. From there on,
    // the wall, machine and bucket are all fetched again, and the pointers taken earlier are not
    // used.
    testing_support::PlayController(app)->Save();
    Open("ferla_outing_construction");
    auto* back = On<ZovDrawableBrickWall>(Prop("BrickWall"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasTexture());
    EXPECT_EQ(back->PaintTexture()->GetPixels32(), painted);
    auto* machineBack = On<ZovPaintMachine>(Prop("PaintMachine"));
    EXPECT_EQ(machineBack->ColorIndex(), 2);
    EXPECT_EQ(machineBack->Bucket(), On<ZovPaintBucket>(Anywhere("foconsBucket"))) << "the bucket is still in it";
    EXPECT_EQ(On<ZovPaintBucket>(Anywhere("foconsBucket"))->ColorIndex(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The count above covers errors only; this loop also fails the test on warnings and prints the
    // text of each line.
    for (const auto& line : log.lines())
        if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(ConstructionPaintPlayTest, TheGrinderTheInflatorTheBrushAndTheTrowelDoTheirWorkByTouch) {
    Open("ferla_outing_construction");
    ScrollTo(13.5f);
    Node* scratch = Prop("DirtyCar/CarScratch");
    // At 60 steps a second, 190 steps come to about 3.2 s, which leaves a margin over the 2.5 s
    // the scratch needs. The DragTo calls here take kLift off the target's height, while the
    // DropAt calls do not.
    DragTo(Anywhere("foconsGrinder"), scratch->position().x, scratch->position().y - kLift, 190);
    EXPECT_TRUE(On<ZovCarScratch>(scratch)->IsClean()) << "held on the scratch for over 2.5 s";
    Run(30);

    Node* tyre = Prop("DirtyCar/FlatTire");
    // Its nozzle end, at the bottom, goes onto the tyre's valve.
    DropAt(Anywhere("foconsInflator"), tyre->position().x, tyre->position().y + 0.35f);
    Run(120);
    EXPECT_TRUE(On<ZovFlatTire>(tyre)->IsDone());

    auto* easel = On<ZovMountainEasel>(Prop("Easel"));
    Node* board = Prop("Easel/EaselPlace");
    Node* brush = Anywhere("foconsBrushFlower");
    // The brush is let go half a unit left and then half a unit right of the board's middle, so it
    // crosses one unit of board. The easel must then name this brush's picture and show it with
    // some alpha.
    DropAt(brush, board->position().x - 0.5f, board->position().y);
    DropAt(brush, board->position().x + 0.5f, board->position().y);
    EXPECT_EQ(easel->CurrentDraw(), "flower");
    EXPECT_GT(easel->Alpha(), 0);

    ScrollTo(6.6f);
    Node* truck = Prop("CementTruck/TapArea");
    TapWorld(truck->position().x, truck->position().y);
    Run(300);
    auto lumps = Prop("CementTruck/CementSurfaceCol")->GetComponentsInChildren<ZovCement>();
    // This has to stop the test on failure, since front() on an empty list below would be
    // undefined.
    ASSERT_EQ(lumps.size(), 1u);
    Node* lump = lumps.front()->Owner()->node();
    Node* trowelNode = Anywhere("foconsTrowel");
    auto* trowel = On<ZovSpade>(trowelNode);
    DropAt(trowelNode, lump->position().x, lump->position().y + 0.1f);
    // The blade's indicator is read straight after the drop, while the lump is given 60 more steps
    // to leave the truck. The surface is then searched afresh, and the old lump pointer is not
    // touched again.
    EXPECT_EQ(trowel->IndicatorAlpha(), 1) << "the lump is on the blade";
    Run(60);
    EXPECT_TRUE(Prop("CementTruck/CementSurfaceCol")->GetComponentsInChildren<ZovCement>().empty()) << "scooped up";
    ScrollTo(11.8f);
    Node* wall = Prop("BrickWall");
    DragTo(trowelNode, wall->position().x, wall->position().y - kLift, 60);
    // Both bounds matter: below 1 shows that the wall took some cement from the blade, above 0
    // that this hold did not use it all up.
    EXPECT_LT(trowel->IndicatorAlpha(), 1);
    EXPECT_GT(trowel->IndicatorAlpha(), 0);
    EXPECT_TRUE(On<ZovDrawableBrickWall>(wall)->HasTexture());

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= LogLevel::Warning) ADD_FAILURE() << line.text;
}

}  // namespace
