// The building site's painting and cleaning corner as a child plays it: the car's dirt, scratch
// and flat tyre with their tools, the paint machine, bucket and easel, and the brick wall with
// its trowel and roller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "props/home/zov_broom.h"
#include "props/home/zov_car_dirt.h"
#include "props/home/zov_car_scratch.h"
#include "props/home/zov_cleaning_task.h"
#include "props/home/zov_drawable_brick_wall.h"
#include "props/home/zov_flat_tire.h"
#include "props/home/zov_grinder_clean.h"
#include "props/home/zov_mountain_easel.h"
#include "props/home/zov_paint_brush.h"
#include "props/home/zov_paint_bucket.h"
#include "props/home/zov_paint_machine.h"
#include "props/home/zov_paint_roller.h"
#include "props/home/zov_spade.h"
#include "props/home/zov_tire_inflator_clean.h"
#include "props/home/home_services.h"
#include "props/rides/zov_airplane.h"
#include "props/rides/zov_cement.h"
#include "props/rides/zov_cement_truck.h"
#include "platform/resources/resources.h"
#include "platform/data/scene_file.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Plays the building site by calling the props' own drag, submit and exit handlers with collision
// data made by hand, then running frames for the fades and timers. No real drag is needed, so a
// case decides exactly when a tool touches something and for how long.
class ConstructionPaintCleanTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Open("ferla_outing_construction"); }

    // Finds a prop that can be carried about, so it is searched for everywhere and not under a
    // fixed path. The result is null if the node or the component is absent, which the cases
    // assert on.
    template <class T>
    T* Movable(const std::string& name) {
        Node* n = Anywhere(name);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // What the collision controller hands over while `mover` is over that place part.
    ColliderTriggerData Over(const std::string& mover, const std::string& placePath) {
        // The mover must name a node that exists, since it is used at once. A place that is not
        // found only leaves collidedPart2 null.
        ColliderTriggerData data;
        data.gameController = game;
        auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
        data.checker = collision ? collision->CommonObjectColDataChecker() : nullptr;
        data.collidedPart1 = Anywhere(mover)->GetComponentInChildren<ZovMoveColliderPart>();
        // A place on a movable prop is found wherever the prop stands.
        Node* place = Prop(placePath);
        // The path is cut at its first slash: "foconsBucket/PaintBucketColliderPart" finds
        // foconsBucket anywhere and then looks for PaintBucketColliderPart beneath it. A path
        // without a slash has no owner to search for and stays unfound.
        if (!place && placePath.find('/') != std::string::npos)
            if (Node* owner = Anywhere(placePath.substr(0, placePath.find('/'))))
                place = owner->Find(placePath.substr(placePath.find('/') + 1));
        data.collidedPart2 = place ? place->GetComponent<ZovUnmoveColliderPart>() : nullptr;
        return data;
    }
    // The -1 lies outside the 0 to 1 range of a real alpha and marks a renderer that is missing.
    static float AlphaOf(const platform::SpriteRenderer* r) { return r ? r->color().a : -1; }
};

TEST_F(ConstructionPaintCleanTest, TweensTheToolsPlayAreAuthoredAndTheRollerCoversEverySwatch) {
    EXPECT_TRUE(testing_support::HasTweenIds(Anywhere("foconsInflator"), {"tw_pump", "tw_reset"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("PaintMachine"), {"tw_lighton", "tw_lightoff"}));
    auto* machine = Get<ZovPaintMachine>("PaintMachine");
    auto* roller = Movable<ZovPaintRoller>("foconsRoller");
    ASSERT_TRUE(machine && roller);
    EXPECT_GT(machine->TotalColor(), 0);
    // The machine's colour index passes through the bucket to the roller, and the roller ignores
    // an index beyond its own list. With fewer colours than the machine has swatches, some paint
    // could never be picked up.
    EXPECT_GE(static_cast<int>(roller->m_colors.size()), machine->TotalColor());
}

TEST_F(ConstructionPaintCleanTest, TheBroomWipesDirtInFiveStrokesAndQuickStrokesInOneFadeCountOnce) {
    auto* dirt = Get<ZovCarDirt>("DirtyCar/CarDirt1");
    auto* task = Get<ZovCleaningTask>("CleaningTask");
    auto* broom = Movable<ZovBroom>("foconsBroom");
    ASSERT_TRUE(dirt && task && broom);
    const ColliderTriggerData over = Over("foconsBroom", "DirtyCar/CarDirt1/DirtColliderPart1");
    // The mark starts with five strokes to go. These two drags fall within one fade and take off a
    // single one, leaving 4 and an alpha of 4/5 = 0.8.
    broom->OnDragged(nullptr, over);
    broom->OnDragged(nullptr, over);  // back and forth inside the fade
    Run(30);
    EXPECT_FLOAT_EQ(dirt->CollideTimes(), 4);
    EXPECT_NEAR(AlphaOf(dirt->Sprites().front().Get()), 0.8f, 1e-4);
    // Each stroke is given 30 frames so that its fade ends and the next one counts. Three more
    // leave 1 of 5, an alpha of 0.2, which is still dirty; only the fifth cleans the mark.
    for (int i = 0; i < 3; ++i) {
        broom->OnDragged(nullptr, over);
        Run(30);
    }
    EXPECT_FALSE(dirt->IsClean());
    EXPECT_NEAR(AlphaOf(dirt->Sprites().front().Get()), 0.2f, 1e-4);
    broom->OnDragged(nullptr, over);
    Run(30);
    EXPECT_TRUE(dirt->IsClean());
    EXPECT_FALSE(task->IsDone()) << "one dirt mark is still on the car";

    auto* roller = Movable<ZovPaintRoller>("foconsRoller");
    auto* other = Get<ZovCarDirt>("DirtyCar/CarDirt2");
    ASSERT_TRUE(roller && other);
    const ColliderTriggerData rolled = Over("foconsRoller", "DirtyCar/CarDirt2/DirtColliderPart2");
    // The roller wipes like the broom, one step a stroke. The task is done only when both marks
    // are clean, so this last one completes it.
    for (int i = 0; i < 5; ++i) {
        roller->OnDragged(nullptr, rolled);
        Run(30);
    }
    EXPECT_TRUE(task->IsDone()) << "the cleaning roller wiped the last mark";
}

TEST_F(ConstructionPaintCleanTest, ACleaningTaskWithNoDirtIsNeverDone) {
    auto* task = Get<ZovCleaningTask>("CleaningTask");
    ASSERT_TRUE(task);
    // With no marks left in the list, a plain test that all are clean would hold trivially. The
    // task must not take that for finished work.
    task->m_dirts.clear();
    task->CheckAllClean();
    EXPECT_FALSE(task->IsDone());
}

TEST_F(ConstructionPaintCleanTest, TheScratchKeepsItsGrindingTimeAcrossPassesAndGoesAfterHalfItsTimer) {
    auto* scratch = Get<ZovCarScratch>("DirtyCar/CarScratch");
    auto* grinder = Movable<ZovGrinderClean>("foconsGrinder");
    ASSERT_TRUE(scratch && grinder);
    const ColliderTriggerData over = Over("foconsGrinder", "DirtyCar/CarScratch/CleaningColliderTriggerPart");
    grinder->OnDragged(nullptr, over);
    // Grinding uses up the timer at double speed: 1.25 s of contact takes 2.5 from it.
    Run(75);  // 1.25 s
    grinder->OnExitPlace(nullptr, over);
    const float used = scratch->TimeUsed().value_or(-1);
    EXPECT_NEAR(used, 2.5f, 0.05f);
    // A second away from the scratch must change nothing; the time already used stays with the
    // scratch and is not lost when the grinder leaves.
    Run(60);
    EXPECT_FLOAT_EQ(scratch->TimeUsed().value_or(-1), used) << "nothing is used off the scratch";
    EXPECT_FALSE(scratch->IsClean());
    grinder->OnDragged(nullptr, over);
    // Contact now totals 75 + 72 = 147 frames, or 2.45 s, which uses 4.9. Six frames more make 153
    // and 5.1, so the two checks close in on a timer of 5.
    Run(72);
    EXPECT_FALSE(scratch->IsClean());
    Run(6);
    EXPECT_TRUE(scratch->IsClean());
    EXPECT_LT(AlphaOf(scratch->m_sprite.Get()), 0.05f);
}

TEST_F(ConstructionPaintCleanTest, TheGrinderSpinsUpWhileHeldAndRunsDownWhenLetGo) {
    auto* grinder = Movable<ZovGrinderClean>("foconsGrinder");
    ASSERT_TRUE(grinder);
    grinder->OnStartDrag();
    Run(60);
    EXPECT_NEAR(grinder->CurrentRPS(), 6, 0.05f);
    EXPECT_EQ(Sounding("grindermachine"), 1);
    grinder->OnEndDrag();
    // Letting go silences the grinder and halves its speed within one frame, from 6 to 3.
    Run(1);
    EXPECT_EQ(Sounding("grindermachine"), 0);
    EXPECT_NEAR(grinder->CurrentRPS(), 3, 0.05f);
    // From 3 the speed falls by about 1 a second, so two seconds leave 1 and the grinder still
    // counts as on. The 70 frames after that cover the last second with ten to spare, and only at
    // 0 is it off.
    Run(120);
    EXPECT_NEAR(grinder->CurrentRPS(), 1, 0.05f);
    EXPECT_TRUE(grinder->IsOn());
    Run(70);
    EXPECT_EQ(grinder->CurrentRPS(), 0);
    EXPECT_FALSE(grinder->IsOn());
}

TEST_F(ConstructionPaintCleanTest, TheInflatorPumpsTheTyreUpInItsStrokesAndSticksOnlyOntoFlatTyres) {
    auto* inflator = Movable<ZovTireInflatorClean>("foconsInflator");
    auto* tyre = Get<ZovFlatTire>("DirtyCar/FlatTire");
    ASSERT_TRUE(inflator && tyre);
    auto* place = Prop("DirtyCar/FlatTire/CleaningColliderSubmitPart")->GetComponent<ZovPlaceColliderPart>();
    // The wall's area is a place part of the same class as the tyre's, so the inflator has to
    // judge by what the place belongs to and not by its type.
    auto* elsewhere = Prop("BrickWall/WallDrawableArea")->GetComponent<ZovPlaceColliderPart>();
    ASSERT_TRUE(place && elsewhere);
    EXPECT_TRUE(inflator->IsValidToCollide(place));
    EXPECT_FALSE(inflator->IsValidToCollide(elsewhere));
    inflator->OnSticked(place);
    EXPECT_TRUE(inflator->IsPumping());
    // The first stroke is counted as soon as it begins, so one frame after sticking on, two of the
    // three are left.
    Run(1);
    EXPECT_EQ(inflator->StrokesLeft(), 2);
    EXPECT_TRUE(RunUntil([&] { return tyre->IsDone(); }, 600));
    EXPECT_FALSE(inflator->IsPumping());
    // The extra frames let the last stroke's shrinking finish, since the tyre counts as done
    // before its sprite has settled at 0.
    Run(30);
    EXPECT_EQ(tyre->m_sprite->node()->localScale().x, 0) << "three strokes of a third each";
    // A tyre that is already pumped up no longer accepts the inflator.
    EXPECT_FALSE(inflator->IsValidToCollide(place));
}

TEST_F(ConstructionPaintCleanTest, TheMachineSlidesBetweenItsEndsAndFillsTheBucketWhoseLightItShows) {
    auto* machine = Get<ZovPaintMachine>("PaintMachine");
    auto* bucket = Movable<ZovPaintBucket>("foconsBucket");
    ASSERT_TRUE(machine && bucket);
    Node* strip = machine->m_colorGroup.Get();
    const float start = strip->localPosition().x;
    // The calls come with no frames between them, so the index must move on while the strip is
    // still sliding and then stop at the last swatch instead of running past it.
    for (int i = 0; i < 6; ++i) machine->NextColor();
    Run(10);
    EXPECT_EQ(machine->ColorIndex(), machine->TotalColor() - 1);
    // The strip's place follows from the index, 0.6 to the left for each swatch. Index 3, for
    // example, puts it 1.8 left of where it started.
    EXPECT_NEAR(strip->localPosition().x, start - 0.6f * (machine->TotalColor() - 1), 1e-4);
    machine->PrevColor();
    Run(10);
    EXPECT_EQ(machine->ColorIndex(), machine->TotalColor() - 2);
    machine->PourColor();
    EXPECT_EQ(bucket->ColorIndex(), 0) << "no bucket in the machine";
    // From here the machine knows its bucket. The same pour that did nothing a moment ago now
    // gives the bucket the machine's current index.
    machine->OnSubmitItem(nullptr, Over("foconsBucket", "PaintMachine/PaintMachineBucketPlace"));
    EXPECT_TRUE(machine->Tweener()->IsTweenPlaying("tw_lighton"));
    machine->PourColor();
    EXPECT_EQ(bucket->ColorIndex(), machine->TotalColor() - 2);
    // Dragging the bucket out must both drop the machine's hold on it and swap the light's tween;
    // otherwise a later pour would still colour a bucket that is gone.
    machine->OnItemDragged(nullptr, Over("foconsBucket", "PaintMachine/PaintMachineBucketPlace"));
    EXPECT_EQ(machine->Bucket(), nullptr);
    EXPECT_FALSE(machine->Tweener()->IsTweenPlaying("tw_lighton"));
    EXPECT_TRUE(machine->Tweener()->IsTweenPlaying("tw_lightoff"));
}

TEST_F(ConstructionPaintCleanTest, AMachineWithAnEmptyStripIgnoresItsButtons) {
    auto* machine = Get<ZovPaintMachine>("PaintMachine");
    auto* bucket = Movable<ZovPaintBucket>("foconsBucket");
    ASSERT_TRUE(machine && bucket);
    // The strip is pointed at a node that yields no swatches, and the component is set up again so
    // that it recounts them.
    machine->m_colorGroup = Prop("PaintMachine/Parts/Body");
    machine->InitComponent(nullptr, nullptr);
    ASSERT_EQ(machine->TotalColor(), 0);
    machine->OnSubmitItem(nullptr, Over("foconsBucket", "PaintMachine/PaintMachineBucketPlace"));
    // With a count of 0 the last index would work out as -1, so the buttons must leave the index
    // at 0 and the bucket as it was.
    machine->NextColor();
    machine->PrevColor();
    machine->PourColor();
    Run(10);
    EXPECT_EQ(machine->ColorIndex(), 0);
    EXPECT_EQ(bucket->ColorIndex(), 0);
    // A saved index takes another way in than the buttons and has to be held at 0 as well.
    machine->ComponentJsonRead("{\"m_colorIndex\":2}", nullptr);
    EXPECT_EQ(machine->ColorIndex(), 0);
}

TEST_F(ConstructionPaintCleanTest, AMachineSavedOutsideItsSwatchesIsClamped) {
    auto* machine = Get<ZovPaintMachine>("PaintMachine");
    ASSERT_TRUE(machine);
    // A save may name a swatch that the strip does not have. The index is brought back to the last
    // one, so later moves and pours start from a valid swatch.
    machine->ComponentJsonRead("{\"m_colorIndex\":9}", nullptr);
    EXPECT_EQ(machine->ColorIndex(), machine->TotalColor() - 1);
}

TEST_F(ConstructionPaintCleanTest, TheEaselRevealsOnlyWhileTheBrushMovesAndKeepsItsPicture) {
    auto* easel = Get<ZovMountainEasel>("Easel");
    Node* brush = Anywhere("foconsBrushMountain");
    ASSERT_TRUE(easel && brush);
    // The brush chooses the picture, and it starts wholly hidden.
    easel->OnItemDragged(nullptr, Over("foconsBrushMountain", "Easel/EaselPlace"));
    EXPECT_EQ(easel->CurrentDraw(), "mountain");
    EXPECT_EQ(easel->Alpha(), 0);
    Run(10);
    EXPECT_EQ(easel->Alpha(), 0) << "a brush held still reveals nothing";
    // The brush shakes by 0.01 to and fro, so it moves in every frame yet stays where it is. The
    // 48 frames are 0.8 s, and an alpha of 0.4 after them means that half the picture would show
    // after one second.
    for (int i = 0; i < 48; ++i) {
        platform::Vector3 p = brush->localPosition();
        brush->SetLocalPosition({p.x + (i % 2 ? 0.01f : -0.01f), p.y, p.z});
        Run(1);
    }
    EXPECT_NEAR(easel->Alpha(), 0.4f, 0.01f);
    const float shown = easel->Alpha();
    // The scene is loaded again here, so the easel is looked up anew and the shown alpha is kept
    // as a plain number for the comparison.
    Revisit("ferla_outing_construction");
    auto* again = Get<ZovMountainEasel>("Easel");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->CurrentDraw(), "mountain");
    EXPECT_NEAR(again->Alpha(), shown, 1e-3);
    ZovMountainEasel* easelAgain = again;
    easelAgain->OnItemDragged(nullptr, Over("foconsBrushFlower", "Easel/EaselPlace"));
    EXPECT_EQ(easelAgain->CurrentDraw(), "flower") << "another brush, another picture";
    EXPECT_EQ(easelAgain->Alpha(), 0);
}

TEST_F(ConstructionPaintCleanTest, TheRollerTakesTheBucketsColourAndPaintsTheWallWhichComesBack) {
    auto* roller = Movable<ZovPaintRoller>("foconsRoller");
    auto* bucket = Movable<ZovPaintBucket>("foconsBucket");
    auto* wall = Get<ZovDrawableBrickWall>("BrickWall");
    ASSERT_TRUE(roller && bucket && wall);
    EXPECT_FALSE(roller->CanDraw());
    bucket->ChangeColor(2);
    // Touching the bucket is what loads the roller, and it takes over the bucket's index. Before
    // that it is dry and cannot draw.
    roller->OnDragged(nullptr, Over("foconsRoller", "foconsBucket/PaintBucketColliderPart"));
    EXPECT_EQ(roller->ColorIndex(), 2);
    EXPECT_TRUE(roller->CanDraw());
    roller->ChangeColor(9);
    EXPECT_EQ(roller->ColorIndex(), 2) << "a colour outside the list keeps the roller's";

    Node* rollerNode = Anywhere("foconsRoller");
    Node* wallNode = Prop("BrickWall");
    // The roller is set one unit left of the wall's centre before the wall hears of it, and moved
    // to the centre later, so the wall has a movement to paint.
    rollerNode->SetPosition({wallNode->position().x - 1, wallNode->position().y, 0});
    Run(1);
    wall->OnItemDragged(nullptr, Over("foconsRoller", "BrickWall/WallDrawableArea"));
    EXPECT_EQ(wall->Color(), platform::Color32(roller->m_colors[2]));
    // A first stamp far from the wall's last one is not joined to it.
    EXPECT_EQ(wall->StampPoints({0.5f, 0.5f}).size(), 1u);
    rollerNode->SetPosition({wallNode->position().x, wallNode->position().y, 0});
    Run(1);
    EXPECT_TRUE(wall->HasPainted());
    // A fast stroke is filled back to the previous stamp, s apart.
    const platform::Vector3 tip = roller->m_pointingPosition->position();
    // The stroke is one unit long, measured from the roller's tip, where the previous stamp was
    // made.
    const auto points = wall->StampPoints({tip.x + 1, tip.y});
    const float s = wall->StampSpacing();
    // There is one point for the tip and one for each started spacing: a spacing of 0.3 gives 1 +
    // 4 = 5. The small subtraction guards exact divisions, so that 1 / 0.25 coming out a hair
    // above 4 is not rounded up to 5.
    EXPECT_EQ(static_cast<int>(points.size()), 1 + static_cast<int>(std::ceil(1 / s - 1e-4f)));
    const std::vector<platform::Color32> painted = wall->PaintTexture()->GetPixels32();
    int stamped = 0;
    // Unpainted texels are transparent and are skipped; only painted ones must have the roller's
    // colour.
    for (const platform::Color32& texel : painted)
        if (texel.a > 0) {
            ++stamped;
            EXPECT_EQ(texel.g, 160) << "the roller's green";
        }
    EXPECT_GT(stamped, 300) << "one brush stamp at least";

    Revisit("ferla_outing_construction");
    auto* back = Get<ZovDrawableBrickWall>("BrickWall");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasTexture());
    // The whole picture is compared texel by texel, so the save must keep colour and alpha
    // exactly.
    EXPECT_EQ(back->PaintTexture()->GetPixels32(), painted);
    auto* dipped = Movable<ZovPaintRoller>("foconsRoller");
    EXPECT_EQ(dipped->ColorIndex(), 2);
}

TEST_F(ConstructionPaintCleanTest, ATrowelPlastersSixSecondsPerScoopAndKeepsWhatIsLeft) {
    auto* trowel = Movable<ZovSpade>("foconsTrowel");
    ASSERT_TRUE(trowel);
    const ColliderTriggerData wallArea = Over("foconsTrowel", "BrickWall/WallDrawableArea");
    trowel->OnDragged(nullptr, wallArea);
    EXPECT_FALSE(trowel->CanDraw()) << "no cement on the blade";
    // The record stands for a freshly loaded blade: full alpha, and a timer of 0 because no
    // plastering has started. The next drag over the wall starts the time at 12.
    trowel->ComponentJsonRead("{\"m_indicatorAlpha\":1,\"m_timer\":0}", nullptr);
    trowel->OnDragged(nullptr, wallArea);
    EXPECT_TRUE(trowel->CanDraw());
    // One second of plastering takes 2 from the 12, which is how a scoop of 12 lasts six seconds.
    Run(60);
    EXPECT_NEAR(trowel->TimeLeft().value_or(-1), 10, 0.05f);
    trowel->OnEndDrag();
    Run(60);
    EXPECT_NEAR(trowel->TimeLeft().value_or(-1), 10, 0.05f) << "only plastering uses cement";
    // The cement on the blade fades in proportion to what is left, here 10 of 12.
    EXPECT_NEAR(trowel->IndicatorAlpha(), 10.0f / 12, 0.01f);
    // The alpha is that of 5 out of 12, about 0.417. A timer other than 0 is taken as the time
    // left, so the trowel goes on from 5 and does not start again at 12.
    trowel->ComponentJsonRead("{\"m_indicatorAlpha\":0.417,\"m_timer\":5}", nullptr);
    EXPECT_NEAR(trowel->TimeLeft().value_or(-1), 5, 1e-4);
    trowel->OnDragged(nullptr, wallArea);
    // What is left should last 2.5 s, about 150 frames, so the limit of 400 is generous.
    // Afterwards there is no time at all, not a time of zero.
    EXPECT_TRUE(RunUntil([&] { return !trowel->CanDraw(); }, 400));
    EXPECT_FALSE(trowel->TimeLeft().has_value());
    EXPECT_EQ(trowel->IndicatorAlpha(), 0);
}

TEST_F(ConstructionPaintCleanTest, TheTrowelScoopsAPouredLumpAndAFreshScoopOverTheWallRestartsItsTime) {
    auto* trowel = Movable<ZovSpade>("foconsTrowel");
    auto* truck = Get<ZovCementTruck>("CementTruck");
    ASSERT_TRUE(trowel && truck);
    TapAt(Prop("CementTruck/TapArea"));
    // The lump is looked for only once the truck has finished pouring.
    ASSERT_TRUE(RunUntil([&] { return !truck->IsBusy(); }));
    auto lumps = Prop("CementTruck/CementSurfaceCol")->GetComponentsInChildren<ZovCement>();
    ASSERT_EQ(lumps.size(), 1u);
    // Held through a Ref because scooping uses the lump up. The check below accepts both outcomes,
    // a lump already destroyed and one that is only marked as trashed.
    const platform::Ref<ZovObject> lump(lumps.front()->Owner());
    const std::string lumpName = lump->node()->name();
    ColliderTriggerData scoop = Over("foconsTrowel", "BrickWall/WallDrawableArea");
    // The data is first built for the wall and then aimed at the lump, whose node is made during
    // play and has no fixed path.
    scoop.collidedPart2 = lump->node()->FindDeep(ZovCement::kColliderPart)->GetComponent<ZovUnmoveColliderPart>();
    trowel->OnDragged(nullptr, scoop);
    EXPECT_EQ(trowel->IndicatorAlpha(), 1);
    EXPECT_FALSE(trowel->CanDraw()) << "scooped away from the wall: loaded, not plastering";
    Run(60);
    EXPECT_TRUE(!lump.Get() || lump->Trashed);

    // Plastering starts here and not at the scoop, so two seconds take 4 from a full 12 and leave
    // 8.
    trowel->OnDragged(nullptr, Over("foconsTrowel", "BrickWall/WallDrawableArea"));
    Run(120);
    EXPECT_NEAR(trowel->TimeLeft().value_or(-1), 8, 0.05f);
    TapAt(Prop("CementTruck/TapArea"));
    ASSERT_TRUE(RunUntil([&] { return !truck->IsBusy(); }));
    // The list is fetched again, since the first lump has been used up in the meantime.
    lumps = Prop("CementTruck/CementSurfaceCol")->GetComponentsInChildren<ZovCement>();
    ASSERT_FALSE(lumps.empty());
    scoop.collidedPart2 = lumps.back()->Owner()->node()->FindDeep(ZovCement::kColliderPart)->GetComponent<ZovUnmoveColliderPart>();
    trowel->OnDragged(nullptr, scoop);
    // The time is set back to 12 and not added to: the 8 that were left do not make it 20. As the
    // trowel was already plastering, it carries on without another touch of the wall.
    EXPECT_NEAR(trowel->TimeLeft().value_or(-1), 12, 0.05f) << "a full scoop over the wall";
    EXPECT_TRUE(trowel->CanDraw());
}

TEST_F(ConstructionPaintCleanTest, ADirtMarkResetComesBackOpaqueWithAllItsSteps) {
    auto* dirt = Get<ZovCarDirt>("DirtyCar/CarDirt1");
    ASSERT_TRUE(dirt);
    dirt->Clean();
    // The fade is left to finish first, so Reset has to bring back a mark that is really gone,
    // with both its sprites and its count of strokes restored.
    Run(30);
    dirt->Reset();
    EXPECT_FLOAT_EQ(dirt->CollideTimes(), dirt->m_numberOfCollides);
    for (const auto& sprite : dirt->Sprites()) EXPECT_EQ(AlphaOf(sprite.Get()), 1);
}

TEST_F(ConstructionPaintCleanTest, ARollerSavedWithAColourOutsideItsListComesBackDry) {
    auto* roller = Movable<ZovPaintRoller>("foconsRoller");
    ASSERT_TRUE(roller);
    // The index has to be checked together with the alpha. Full alpha alone would make the roller
    // look loaded with a colour that its list does not have, so it comes back dry at index 0.
    roller->ComponentJsonRead("{\"m_colorIndex\":7,\"m_spriteAlpha\":1.0}", nullptr);
    EXPECT_FALSE(roller->CanDraw());
    EXPECT_EQ(roller->ColorIndex(), 0);
    roller->ComponentJsonRead("{\"m_colorIndex\":3,\"m_spriteAlpha\":1.0}", nullptr);
    EXPECT_TRUE(roller->CanDraw());
    EXPECT_EQ(roller->SelectedColor(), roller->m_colors[3]);
}

TEST_F(ConstructionPaintCleanTest, AWallWithABrushOfNoSizeStampsTheTipOnly) {
    auto* wall = Get<ZovDrawableBrickWall>("BrickWall");
    ASSERT_TRUE(wall);
    wall->m_brushTexture = std::make_shared<platform::Texture>(0, 0);
    // Set up again so that the wall works out its spacing from the new brush.
    wall->InitComponent(nullptr, nullptr);
    EXPECT_EQ(wall->StampSpacing(), 0);
    const platform::Vector3 at = Prop("BrickWall")->position();
    // The two stamps lie two units apart. With a spacing of 0 there is no step by which to fill
    // the gap, so a stroke of any length must give just the point at the tip.
    wall->CheckPointerAndStamp({at.x - 1, at.y});
    wall->CheckPointerAndStamp({at.x + 1, at.y});
    EXPECT_TRUE(wall->HasPainted());
    EXPECT_EQ(wall->StampPoints({at.x - 1, at.y}).size(), 1u);
}

// Has no SetUp of its own, because its case opens the airport and not the building site.
class AirportRollerTest : public rides_testing::RidesLocationTest {};

TEST_F(AirportRollerTest, ALoadedRollerRepaintsThePlaneInItsColourAndADryOneDoesNot) {
    Open("ferla5_airport1");
    auto* plane = Get<ZovAirplane>("Airplane");
    ASSERT_TRUE(plane);
    auto* creator = home::Creator(game);
    // The roller belongs to another location, so it is cloned from its template onto the plane's
    // body, as if it had been brought along.
    auto roll = platform::Resources::Load<platform::Template>("Templates/ClonedSceneNodes/ferla_outing_construction/foconsRoller");
    ASSERT_TRUE(creator && roll);
    auto* surface = Prop("Airplane/AirplaneColliderPartBody")->GetComponent<ZovUnmoveColliderPart>();
    ZovObject* made = creator->CloneZovObject(roll, surface, {0, 0}, "", false, false);
    ASSERT_TRUE(made);
    Run(2);
    auto* roller = made->node()->GetComponent<ZovPaintRoller>();
    ASSERT_TRUE(roller);
    // Filled in by hand in the same way as Over does it, since the roller here is a clone reached
    // through its pointer.
    ColliderTriggerData data;
    data.gameController = game;
    auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
    data.checker = collision ? collision->CommonObjectColDataChecker() : nullptr;
    data.collidedPart1 = made->node()->GetComponentInChildren<ZovMoveColliderPart>();
    data.collidedPart2 = surface;
    // A copy of the colour, taken before the dry roller touches the plane. The loaded roller then
    // sends the very same collision data, so its paint is the only difference between the two
    // drags.
    const platform::Color before = plane->m_planeColor;
    roller->OnDragged(nullptr, data);
    EXPECT_EQ(plane->m_planeColor, before) << "a dry roller";
    roller->ComponentJsonRead("{\"m_colorIndex\":1,\"m_spriteAlpha\":1.0}", nullptr);
    roller->OnDragged(nullptr, data);
    EXPECT_EQ(plane->m_planeColor, roller->m_colors[1]);
}

}  // namespace
