// The fairground of the theme park as a child plays it: the lucky wheel, the dunk tank, the high
// striker and the music floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/rides/zov_human_dart_game.h"
#include "props/rides/zov_jumping_machine.h"
#include "props/rides/zov_lucky_wheel.h"
#include "props/rides/zov_music_floor.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Plays four fairground props through simulated taps and drags, advancing the park frame by frame
// and reading the results from the props' state, their nodes and the sounds playing. SetUp seeds
// the random generator, opens the location and looks up the games that the tests share. Tests then
// act, wait with a frame limit and check, so an event that never comes ends as a failed check or
// an exhausted limit. Those that revisit the location must look their game up again, since the
// stored pointer belongs to the earlier visit.
class FairgroundTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        // Seeded before the location opens, so random choices made while it loads and later in the
        // test repeat from run to run.
        platform::Random::InitState(60);
        Open("ferla_outing_themepark2");
        wheel = Get<ZovLuckyWheel>("LuckyWheel");
        tank = Get<ZovHumanDartGame>("DunkTank");
        striker = Get<ZovJumpingMachine>("Striker");
        floor = Get<ZovMusicFloor>("MusicFloor");
        ASSERT_TRUE(wheel && tank && striker && floor);
    }
    // Searches from the scene roots on each call instead of keeping a pointer, so it also works
    // after a revisit and wherever the kid has been dragged. Null if no root has it below.
    Node* Kid() {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (Node* kid = n->FindDeep("kid3")) return kid;
        return nullptr;
    }
    // Slots count from 0 here but from 1 in the node names, so slot 3 is Slot4. Returns null for a
    // missing slot and for one whose prize has been moved away.
    Node* PrizeOf(int slot) {
        Node* s = Prop("LuckyWheel/PrizeRack/Slots/Slot" + std::to_string(slot + 1));
        return s && s->childCount() ? s->GetChild(0) : nullptr;
    }
    Node* Shelf() { return Prop("LuckyWheel/Shelf/ShelfSurfaceCol"); }
    // One hit on the target, then the frames until the hit has played out.
    void Hit() {
        TapAt(Prop("DunkTank/Target/TapArea"));
        RunUntil([this] { return !tank->IsHit(); }, 120);
    }
    void TapPad() { TapAt(Prop("Striker/TapArea")); }

    ZovLuckyWheel* wheel = nullptr;
    ZovHumanDartGame* tank = nullptr;
    ZovJumpingMachine* striker = nullptr;
    ZovMusicFloor* floor = nullptr;
};

TEST_F(FairgroundTest, EveryTweenIdTheGamesPlayIsAuthoredOnTheirObjects) {
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("LuckyWheel"), {"tw_prize"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("DunkTank"),
                                             {"tw_hit", "tw_drop", "tw_chairDrop", "tw_chairFloat", "tw_refresh"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("Striker"), {"tw_spring", "tw_jackpot", "tw_lighton1", "tw_lighton2",
                                                               "tw_lighton3", "tw_lighton4", "tw_lighton5", "tw_lighton6"}));
}

TEST_F(FairgroundTest, TheWheelsSlotFollowsItsAngle) {
    struct Case {
        float angle;
        int slot;
    };
    // Eight sectors of 45 degrees, each including its lower edge: 44.9 is still slot 0 and 45 is
    // slot 1. A full turn of 360 wraps to slot 0 instead of giving 8.
    for (const Case& c : std::vector<Case>{{0, 0}, {44.9f, 0}, {45, 1}, {180, 4}, {269.9f, 5}, {270, 6}, {359.9f, 7}, {360, 0}})
        EXPECT_EQ(wheel->SlotAt(c.angle), c.slot) << c.angle;
}

TEST_F(FairgroundTest, ASpinCoastsToAStopAndHandsOutThatSlotsPrize) {
    ASSERT_EQ(wheel->SlotCount(), 8);
    TapAt(Prop("LuckyWheel/TapArea"));
    ASSERT_TRUE(wheel->IsSpinning());
    EXPECT_GT(Sounding("wheel_spinner"), 0);
    float top = 0;
    // The peak has to be sampled frame by frame, because the speed is already falling when the
    // loop ends after 45 frames.
    for (int i = 0; i < 45; ++i) {
        Run(1);
        top = std::max(top, wheel->CurrentRps());
    }
    EXPECT_GE(top, 5.0f);
    EXPECT_LE(top, 8.0f);
    EXPECT_LT(wheel->CurrentRps(), top);  // coasting by now
    TapAt(Prop("LuckyWheel/TapArea"));  // ignored while spinning: no second spin
    Node* wheelNode = Prop("LuckyWheel/Wheel");
    // The wheel stands still before the spin counts as over. In that gap the angle is final and
    // the prize still hangs in its slot, so the prize must be looked up here; after the hand-out
    // PrizeOf would find the slot empty.
    ASSERT_TRUE(RunUntil([this] { return wheel->CurrentRps() == 0; }, 400));
    const int slot = wheel->SlotAt(wheelNode->localRotationZ());
    Node* prize = PrizeOf(slot);
    ASSERT_TRUE(prize);
    ASSERT_TRUE(RunUntil([this] { return !wheel->IsSpinning(); }, 300));
    EXPECT_EQ(prize->parent(), Shelf());
    EXPECT_EQ(wheel->PrizesLeft(slot), 0);
    EXPECT_EQ(Sounding("wheel_spinner"), 0);

    // The same slot again has nothing left.
    wheel->GetPrize(slot);
    EXPECT_FALSE(wheel->GettingReward());
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "You got nothing because the all prize was taken"), 1);
}

TEST_F(FairgroundTest, APrizeTakenOffItsSlotOrThrownAwayIsNotHandedOut) {
    Node* taken = PrizeOf(1);
    taken->SetParent(Prop("FrontGroup"), true);
    // The thrown-away prize stays a child of its slot, so PrizesLeft has to look at the flag as
    // well as at the children. Slot 1 covers the other case, a prize that has a new parent.
    PrizeOf(2)->GetComponent<ZovObject>()->Trashed = true;
    for (int slot : {1, 2}) {
        wheel->GetPrize(slot);
        EXPECT_FALSE(wheel->GettingReward()) << slot;
        EXPECT_EQ(wheel->PrizesLeft(slot), 0) << slot;
    }
    EXPECT_EQ(taken->parent(), Prop("FrontGroup"));
    // An untouched slot still pays out, which shows that the two refusals did not block the wheel.
    // Slot 3 holds the prize numbered 4.
    wheel->GetPrize(3);
    EXPECT_TRUE(wheel->GettingReward());
    ASSERT_TRUE(RunUntil([this] { return !wheel->GettingReward(); }, 120));
    EXPECT_EQ(Prop("LuckyWheel/Shelf/ShelfSurfaceCol/fothp2Prize4") != nullptr, true);
}

TEST_F(FairgroundTest, AWheelOfSixSlotsGivesNothingFromTwoHundredSeventyDegrees) {
    Node* slots = Prop("LuckyWheel/PrizeRack/Slots");
    // The index is worked out anew on each pass because the list shrinks: with eight slots it
    // removes child 7, then child 6. The wheel must be initialised again afterwards to count six.
    for (int i = 0; i < 2; ++i) slots->GetChild(slots->childCount() - 1)->SetParent(Prop("FrontGroup"), true);
    wheel->AfterInitComponent();
    ASSERT_EQ(wheel->SlotCount(), 6);
    // The expected results fit sectors that stay 45 degrees wide: 270 / 45 = 6 and 359 / 45 gives
    // 7, both past the last index 5, while 269 still lands in slot 5.
    for (float angle : {270.0f, 300.0f, 359.0f}) {
        wheel->GetPrize(wheel->SlotAt(angle));
        EXPECT_FALSE(wheel->GettingReward()) << angle;
    }
    wheel->GetPrize(wheel->SlotAt(269));
    EXPECT_TRUE(wheel->GettingReward());
}

TEST_F(FairgroundTest, TheTanksSitterIsDroppedByTheTenthHitAtTheLatest) {
    ASSERT_TRUE(Kid());
    ASSERT_EQ(tank->SittingCharacter(), Kid()->GetComponent<ZovCharacter>()) << Kid()->Path();
    Node* seat = Prop("DunkTank/Seat");
    const float seated = seat->localPosition().y;
    int misses = 0;
    while (!tank->IsDropping() && misses < 10) {
        // Each miss adds 10 to a chance that starts at 20. After eight misses it is 20 + 10 * 8 =
        // 100, so the ninth hit has to drop the sitter, hence the bound of 8 below.
        EXPECT_FLOAT_EQ(tank->CurrentChance(), 20.0f + 10.0f * misses);
        Hit();
        if (!tank->IsDropping()) ++misses;
    }
    ASSERT_TRUE(tank->IsDropping());
    EXPECT_LE(misses, 8);
    EXPECT_TRUE(tank->IsOpen());
    // The drop puts the chance back to its start, so the next sitter does not inherit the misses.
    EXPECT_FLOAT_EQ(tank->CurrentChance(), 20.0f);
    bool splashed = false;
    // The splash may be over before the second is, so it is noted in whichever frame it sounds.
    for (int i = 0; i < 60; ++i) {
        Run(1);
        splashed = splashed || Sounding("water_splash") > 0;
    }
    EXPECT_TRUE(splashed);
    EXPECT_LT(seat->localPosition().y, seated - 1.5f);
    EXPECT_LT(Kid()->position().y, Prop("DunkTank/Splash")->position().y + 1.0f);

    // Hits are ignored while the sitter is in the water.
    Hit();
    EXPECT_FALSE(tank->IsHit());
}

TEST_F(FairgroundTest, ATankWithoutASitterPlaysTheHitButNeverDrops) {
    Node* kid = Kid();
    ASSERT_TRUE(kid);
    DragTo(kid, 5.0f, -2.6f);
    ASSERT_EQ(tank->SittingCharacter(), nullptr);
    // Twelve hits are more than the nine that are sure to drop a sitter, so an empty seat is what
    // prevents the drop here. The chance must not climb either.
    for (int i = 0; i < 12; ++i) {
        TapAt(Prop("DunkTank/Target/TapArea"));
        // Checked straight after the tap, which is why the Hit helper is not used: it returns only
        // once the hit has played out or its limit is reached.
        EXPECT_TRUE(tank->IsHit());
        RunUntil([this] { return !tank->IsHit(); }, 120);
    }
    EXPECT_FALSE(tank->IsDropping());
    EXPECT_FLOAT_EQ(tank->CurrentChance(), 20.0f);
}

TEST_F(FairgroundTest, ASitterSavedInTheWaterComesBackInTheWaterAndTakingItOutRefreshesTheTank) {
    while (!tank->IsDropping()) Hit();
    // Two seconds let the fall finish, so the location is left with the sitter at rest in the
    // water.
    Run(120);
    Revisit("ferla_outing_themepark2");
    tank = Get<ZovHumanDartGame>("DunkTank");
    ASSERT_TRUE(tank && Kid());
    EXPECT_TRUE(tank->IsDropping());
    EXPECT_TRUE(tank->IsOpen());
    // Seat and trap must already stand in their dropped pose on return, without another hit.
    EXPECT_NEAR(Prop("DunkTank/Seat")->localPosition().y, -1.9f, 0.2f);
    EXPECT_NEAR(Prop("DunkTank/Trap")->localRotationZ(), 280.0f, 0.5f);

    DragTo(Kid(), 5.8f, -2.6f);
    EXPECT_EQ(tank->SittingCharacter(), nullptr);
    EXPECT_FALSE(tank->IsDropping());
    // The dropping state ends as soon as the sitter is gone, but the tank stays open until the
    // refresh has played, so closing needs a wait.
    ASSERT_TRUE(RunUntil([this] { return !tank->IsOpen(); }, 120));
    EXPECT_NEAR(Prop("DunkTank/Seat")->localPosition().y, 0.3f, 0.01f);

    // A second visit shows that the refreshed state was saved over the dropped one.
    Revisit("ferla_outing_themepark2");
    tank = Get<ZovHumanDartGame>("DunkTank");
    EXPECT_FALSE(tank->IsDropping());
    EXPECT_FALSE(tank->IsOpen());
}

TEST_F(FairgroundTest, ADropRecordIsAppliedOnlyWithASitterAndABadOneKeepsTheTankSeated) {
    // Broken JSON must leave the seated state untouched and log a warning.
    tank->ComponentJsonRead("{", nullptr);
    EXPECT_FALSE(tank->IsDropping());
    EXPECT_FALSE(tank->IsOpen());
    EXPECT_GT(log.CountContaining(platform::LogLevel::Warning, "ZovHumanDartGame"), 0);

    tank->ComponentJsonRead(R"({"m_dropState":1})", nullptr);
    EXPECT_TRUE(tank->IsDropping());
    EXPECT_TRUE(tank->IsOpen());

    DragTo(Kid(), 5.8f, -2.6f);
    ASSERT_TRUE(RunUntil([this] { return !tank->IsOpen(); }, 120));
    // The same record that opened the tank above now does nothing, because the seat is empty.
    tank->ComponentJsonRead(R"({"m_dropState":1})", nullptr);
    EXPECT_FALSE(tank->IsDropping());
    EXPECT_FALSE(tank->IsOpen());
}

TEST_F(FairgroundTest, TheTanksWaterCyclesItsFrames) {
    Node* water = Prop("DunkTank/Water");
    auto shown = [water] {
        int n = 0;
        for (int i = 0; i < water->childCount(); ++i) n += water->GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 1);
    const int first = tank->WaterIndexActive();
    // Over a second the index must have moved on, yet exactly one frame may be visible, so the old
    // one is switched off as the new one is switched on.
    Run(60);
    EXPECT_EQ(shown(), 1);
    EXPECT_NE(tank->WaterIndexActive(), first);
    EXPECT_TRUE(water->GetChild(tank->WaterIndexActive())->activeSelf());
}

TEST_F(FairgroundTest, QuickTapsWithinAFifthOfASecondAreIgnoredAndTheGaugeDrains) {
    Node* bar = Prop("Striker/Tower/Bar");
    EXPECT_NEAR(bar->localPosition().y, striker->BasePosition().y, 1e-4f);
    for (int i = 0; i < 5; ++i) TapPad();  // two frames each: only the first counts
    ASSERT_TRUE(RunUntil([this] { return striker->GaugePercent() > 0; }, 30));
    EXPECT_NEAR(striker->GaugePercent(), 10.0f, 0.5f);
    EXPECT_GT(Sounding("boing"), 0);
    const float before = striker->GaugePercent();
    Run(30);
    // The gauge drains 15 a second: half a second takes 7.5 off the 10 from the first tap and
    // leaves about 2.5. The next second would take 15 more, so it stops at zero.
    EXPECT_NEAR(striker->GaugePercent(), before - 15.0f * 0.5f, 0.6f);
    Run(60);
    EXPECT_FLOAT_EQ(striker->GaugePercent(), 0.0f);
    EXPECT_NEAR(bar->localPosition().y, striker->BasePosition().y, 1e-4f);
}

TEST_F(FairgroundTest, AFullGaugeRingsTheJackpotAndLightsTheLampsInOrder) {
    Trace("striker", [this] { return &striker->Owner()->Tweener(); });
    Node* bar = Prop("Striker/Tower/Bar");
    int taps = 0;
    while (!striker->Jackpot() && taps < 15) {
        TapPad();
        ++taps;
        // Twelve frames are 0.2 s, and with the frames of the tap itself the next one falls
        // outside the ignored interval.
        Run(12);
    }
    ASSERT_TRUE(striker->Jackpot());
    // A tap adds 10, so fewer than ten cannot fill the gauge to 100.
    EXPECT_GE(taps, 10);
    EXPECT_LE(taps, 12);  // the gauge drains a little between taps
    EXPECT_NEAR(bar->localPosition().y, 0.0f, 1e-3f);
    EXPECT_GT(Sounding("jackpot_hit"), 0);
    // A tap during the jackpot must not cut it short.
    TapPad();
    EXPECT_TRUE(striker->Jackpot());
    ASSERT_TRUE(RunUntil([this] { return !striker->Jackpot(); }, 400));
    EXPECT_FLOAT_EQ(striker->GaugePercent(), 0.0f);
    EXPECT_NEAR(bar->localPosition().y, striker->BasePosition().y, 1e-3f);
    EXPECT_EQ(Sounding("jackpot_hit"), 0);
    std::vector<std::string> lamps;
    for (const std::string& entry : trace)
        if (entry.find("tw_lighton") != std::string::npos) lamps.push_back(entry);
    // Comparing the whole list checks the order and also that no lamp is lit twice.
    EXPECT_EQ(lamps, (std::vector<std::string>{"striker+tw_lighton1", "striker+tw_lighton2", "striker+tw_lighton3",
                                               "striker+tw_lighton4", "striker+tw_lighton5", "striker+tw_lighton6"}));
}

TEST_F(FairgroundTest, TheMusicFloorFindsTheTileAmongTheNodesAncestors) {
    struct Case {
        const char* path;
        int tile;  // -1: none
    };
    for (const Case& c : std::vector<Case>{{"MusicFloor/Tile1", 0},
                                           {"MusicFloor/Tile2/TapArea", 1},
                                           {"MusicFloor/Tile5/TileSurfaceCol", 4},
                                           {"MusicFloor", -1},
                                           {"Ground/Parts/GroundSurfaceCol", -1}}) {
        // The result is compared by address with the floor's own entry, so an equal copy would not
        // pass. A node outside the tiles, even the floor itself, gives null.
        const MusicFloorProp* tile = floor->TileOf(Prop(c.path));
        if (c.tile < 0)
            EXPECT_EQ(tile, nullptr) << c.path;
        else
            EXPECT_EQ(tile, &floor->m_properties[c.tile]) << c.path;
    }
}

TEST_F(FairgroundTest, ATappedTilePlaysItsNoteAndAToyLandingOnATilePlaysThatOne) {
    TapAt(Prop("MusicFloor/Tile3/TapArea"));
    EXPECT_GT(Sounding("floor_note3"), 0);
    EXPECT_EQ(Sounding("floor_note1"), 0);

    Node* toy = PrizeOf(7);
    ASSERT_TRUE(toy);
    const platform::Vector3 tile = Prop("MusicFloor/Tile1")->position();
    // Let go one unit above the tile, so the toy has to land on it and become a child of its
    // surface before the note counts.
    DragTo(toy, tile.x, tile.y + 1.0f);
    EXPECT_EQ(toy->parent(), Prop("MusicFloor/Tile1/TileSurfaceCol")) << toy->Path();
    EXPECT_GT(Sounding("floor_note1"), 0);
}

}  // namespace
