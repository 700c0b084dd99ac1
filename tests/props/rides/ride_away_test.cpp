// The ride-away vehicles as a child plays them: the hot-air balloon patched, filled and flown
// into the far sky and back with its rider, its envelope designs kept; the sleigh harnessed and
// ridden off and back in.
#include <gtest/gtest.h>

#include <string>

#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/rides/zov_christmass_sleight.h"
#include "props/rides/zov_hot_air_balloon.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Drives two ride-away vehicles through a real location with simulated taps and drags, then checks
// their state, sprites, sounds and place in the node tree. A ride moves the vehicle's node from
// its home place to a far one and back, so nodes are looked up by path whenever they are needed,
// while the component pointer is kept for the whole visit. Waiting for a path to appear is how the
// tests follow a ride. After a revisit the scene is built anew and the component has to be fetched
// again before use.
class RideAwayTest : public rides_testing::RidesLocationTest {
protected:
    // Looks at what was logged so far, so it belongs at the end of a test. Each line from Warning
    // up fails with its own text; the error count alone would not say what went wrong.
    void NoWarnings() {
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        for (const auto& line : log.lines())
            if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
    }
    // Goes by ancestry, so the caller has to hold the node's pointer from before the drop.
    bool Trashed(Node* n) { return n->IsChildOf(Anywhere("TrashPool")); }
    // True while some static collider of the character is switched off by that disabler.
    static bool Disabled(ZovCharacter* character) {
        // One collider with any disabler left is enough for true, so false proves that every one
        // of them was released.
        for (ZovUnmoveCollider* c : character->node()->GetComponentsInChildren<ZovUnmoveCollider>(true))
            if (!c->Disablers().empty()) return true;
        return false;
    }
};

class BalloonTest : public RideAwayTest {
protected:
    // An ASSERT that fails inside Open or Bind leaves only that helper, but gtest then skips the
    // test body, so the tests can use balloon without checking it.
    void SetUp() override {
        Open("ferla_outing_hiking1");
        Bind();
    }
    // Finds the balloon only at home, so call it when no flight is under way, and again after each
    // Revisit.
    void Bind() {
        balloon = Get<ZovHotAirBalloon>("BalloonSpot/BalloonPlace/Balloon");
        ASSERT_TRUE(balloon);
    }
    // Null while the balloon is away; use Here for anything touched during a flight.
    Node* Part(const std::string& path) { return Prop("BalloonSpot/BalloonPlace/Balloon/" + path); }
    Node* Here(const std::string& path) {
        Node* n = Part(path);
        if (!n) n = Prop("FarSky/FarSkyPlace/Balloon/" + path);
        return n;
    }
    // The prop is searched for in the whole scene, the place only on the balloon at home. DragTo
    // brings the prop itself, not just the finger, onto the place's centre.
    void DropOn(const std::string& prop, const std::string& place) {
        Node* target = Part(place);
        ASSERT_TRUE(target) << place;
        DragTo(Anywhere(prop), target->position().x, target->position().y);
    }
    // Goes through pointer input and not straight to the handler, so whatever lies over the button
    // can hold the tap back.
    void Tap(const std::string& button) { TapAt(Here(button)); }
    // The sprite's address serves as its identity: the comparisons with Design work because
    // loading the same path again gives the same object.
    const platform::Sprite* Shell() {
        return Here("Envelope/Shell")->GetComponent<platform::SpriteRenderer>()->sprite().get();
    }
    // For example 2 and "band" give "Sprites/Balloon/Design2/band". Designs count from 1, as 0
    // stands for the authored envelope.
    static std::shared_ptr<platform::Sprite> Design(int n, const std::string& name) {
        return platform::Resources::Load<platform::Sprite>("Sprites/Balloon/Design" + std::to_string(n) + "/" + name);
    }

    ZovHotAirBalloon* balloon = nullptr;
};

// Reads authored data only and plays nothing, so a missing tween id is reported here by itself and
// not just as a timeout in the flight test.
TEST_F(BalloonTest, EveryTweenTheBalloonPlaysIsAuthored) {
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("BalloonSpot/BalloonPlace/Balloon"),
                                             {"tw_reset", "tw_ready", "tw_repair_scratch1", "tw_repair_scratch2",
                                              "tw_repair_scratch3", "tw_flyFront", "tw_flyBack", "tw_return"}));
    EXPECT_EQ(balloon->PumpingSfx().size(), 4u);
    EXPECT_EQ(balloon->PumpingSfx()[2].m_delay, 2.2f);
    EXPECT_TRUE(balloon->PumpingSfx()[3].m_shouldUnique);
    EXPECT_EQ(balloon->RepairSfx()[2].m_sfxName, "scissors");
    EXPECT_FALSE(balloon->RepairSfx()[2].m_shouldUnique);
}

// Takes the steps in the order the balloon demands: tank and three patches, gas, flight. Each
// button is also tried too early, and IsBusy staying false shows that the tap was refused.
TEST_F(BalloonTest, PatchedFilledAndBoardedTheBalloonFliesThroughTheFarSkyAndBack) {
    ZovCharacter* kid = balloon->Rider();
    ASSERT_TRUE(kid) << "the kid waits in the basket";
    EXPECT_EQ(balloon->RepairLeft(), 3);

    // Nothing fills before the patches are on and the tank is in place.
    Tap("GasButton");
    Tap("FlyButton");
    EXPECT_FALSE(balloon->IsBusy());
    // The tank goes in before any patch, so that the next refusal of the gas button can only come
    // from the missing patches.
    DropOn("fohi1GasTank", "GasTankPlace");
    ASSERT_TRUE(balloon->GasTankReady());
    Tap("GasButton");
    EXPECT_FALSE(balloon->IsBusy()) << "not patched yet";

    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        Node* patch = Anywhere("fohi1Patch" + std::to_string(i));
        DropOn(patch->name(), "Envelope/Scratch" + std::to_string(i));
        // DropOn already ran 40 frames after letting go, so part of the repair is over; this
        // allows two more seconds.
        ASSERT_TRUE(RunUntil([&] { return !balloon->IsBusy(); }, 120));
        EXPECT_EQ(balloon->RepairLeft(), 3 - i);
        EXPECT_TRUE(Trashed(patch)) << "the patch went into the trash";
        // The collider is still there but shifted 1000 units up, while the camera shows 10, so no
        // finger can drop a patch on it again.
        EXPECT_EQ(Part("Envelope/Scratch" + std::to_string(i))->GetComponent<platform::BoxCollider2D>()->offset(),
                  (platform::Vector2{0, 1000}))
            << "a patched scratch is out of reach";
        EXPECT_EQ(Part("Envelope/Scratch" + std::to_string(i) + "/Patch")->localScale().x, 1);
    }
    // A fourth patch is still thrown away and changes nothing.
    Node* extra = Anywhere("fohi1Patch4");
    // With the scratch colliders out of reach a drag could not deliver this patch, so the drop is
    // filled in by hand and handed to the balloon directly.
    ColliderTriggerData drop;
    drop.collidedPart1 = extra->GetComponentInChildren<ZovMoveColliderPart>(true);
    drop.collidedPart2 = Part("Envelope/Scratch1")->GetComponent<ZovUnmoveColliderPart>();
    balloon->OnSubmitItem(nullptr, drop);
    Run(60);
    EXPECT_TRUE(Trashed(extra));
    // Counting this patch as well would have given -1.
    EXPECT_EQ(balloon->RepairLeft(), 0);
    EXPECT_FALSE(balloon->IsBusy());

    Tap("FlyButton");
    EXPECT_FALSE(balloon->IsBusy()) << "not filled yet";
    Tap("GasButton");
    EXPECT_TRUE(balloon->IsBusy());
    // Sounding counts waiting sources as well as playing ones, so a second puff queued at once
    // would give 2.
    EXPECT_EQ(Sounding("spray"), 1) << "the later puffs wait while the first one is queued";
    ASSERT_TRUE(RunUntil([&] { return balloon->IsReady(); }, 400));
    EXPECT_FALSE(balloon->IsBusy());
    Tap("GasButton");
    EXPECT_FALSE(balloon->IsBusy()) << "filled once per visit";

    // The flight: up and away, across the far sky, and down again.
    Tap("FlyButton");
    ASSERT_TRUE(balloon->IsBusy());
    EXPECT_TRUE(Here("TapBlocker")->activeSelf());
    EXPECT_TRUE(Disabled(kid));
    EXPECT_EQ(Sounding("machine_press"), 1);
    // This wait must come before the one for the return: the balloon starts at home, so that one
    // would otherwise hold at once.
    ASSERT_TRUE(RunUntil([&] { return Prop("FarSky/FarSkyPlace/Balloon") != nullptr; }, 400));
    const platform::Sprite* before = Shell();
    Tap("DesignButton");
    EXPECT_EQ(balloon->m_selectedBalloon, 0) << "the blocker and the flight keep the design";
    ASSERT_TRUE(RunUntil([&] { return Prop("BalloonSpot/BalloonPlace/Balloon") != nullptr; }, 600)) << "back in its own place";
    // Being back under its own place is not the end of the flight; the position and the blocker
    // are checked once the balloon is no longer busy.
    ASSERT_TRUE(RunUntil([&] { return !balloon->IsBusy(); }, 400));
    EXPECT_EQ(Shell(), before);
    EXPECT_FALSE(Part("TapBlocker")->activeSelf());
    EXPECT_FALSE(Disabled(kid));
    EXPECT_EQ(Prop("BalloonSpot/BalloonPlace/Balloon")->localPosition(), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(kid->node()->parent(), Part("ChairPlaceColliderPart")) << "the rider flew along";
    NoWarnings();
}

TEST_F(BalloonTest, TheDesignButtonCyclesTheEnvelopesAndTheChoiceIsKeptButPatchesAreNot) {
    const platform::Sprite* authored = Shell();
    for (int n = 1; n <= 5; ++n) {
        Tap("DesignButton");
        EXPECT_EQ(balloon->m_selectedBalloon, n);
        EXPECT_EQ(Shell(), Design(n, "envelope").get());
        EXPECT_EQ(Part("Envelope/Band")->GetComponent<platform::SpriteRenderer>()->sprite(), Design(n, "band"));
    }
    Tap("DesignButton");
    EXPECT_EQ(balloon->m_selectedBalloon, 1) << "from the last design back to the first";
    // Two taps take design 1 to 3, a value that neither a fresh balloon (0) nor the first design
    // (1) could be mistaken for after the revisit.
    Tap("DesignButton");
    Tap("DesignButton");
    DropOn("fohi1Patch1", "Envelope/Scratch1");
    Run(60);
    ASSERT_EQ(balloon->RepairLeft(), 2);

    Revisit("ferla_outing_hiking1");
    Bind();
    EXPECT_EQ(balloon->m_selectedBalloon, 3);
    EXPECT_EQ(Shell(), Design(3, "envelope").get());
    EXPECT_EQ(balloon->RepairLeft(), 3) << "patches are needed again on every visit";
    // The authored pointer comes from the scene before the revisit, so it is only compared, never
    // read.
    EXPECT_NE(authored, Shell());
    NoWarnings();
}

// Provokes warnings on purpose, so it does not end with NoWarnings. The range is tried on both
// sides: 0 is valid and silent, 6 is one past the last design, -2 is below the first.
TEST_F(BalloonTest, ASavedDesignOutsideTheRangeOrABadRecordKeepsTheAuthoredEnvelope) {
    const platform::Sprite* authored = Shell();
    struct Case {
        const char* record;
        bool warns;
    };
    for (const Case& c : {Case{R"({"m_selectedBalloon":0})", false}, Case{R"({"m_selectedBalloon":6})", true},
                          Case{R"({"m_selectedBalloon":-2})", true}, Case{"not a record", true}}) {
        SCOPED_TRACE(c.record);
        // The log keeps growing over the cases, so each one compares with the count taken just
        // before its own read.
        const auto warnings = log.Count(platform::LogLevel::Warning);
        balloon->ComponentJsonRead(c.record, nullptr);
        EXPECT_EQ(Shell(), authored);
        EXPECT_EQ(balloon->m_selectedBalloon, 0);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) > warnings, c.warns);
    }
    balloon->ComponentJsonRead(R"({"m_selectedBalloon":5})", nullptr);
    EXPECT_EQ(Shell(), Design(5, "envelope").get());

    // A design folder without the listed sprites leaves those renderers empty.
    balloon->m_balloonAssetPath = "Sprites/Balloon/Missing";
    // From design 5 this tap goes round to 1, now under a folder that does not exist.
    Tap("DesignButton");
    EXPECT_EQ(Shell(), nullptr);
}

class SleighTest : public RideAwayTest {
protected:
    void SetUp() override {
        Open("ferla_holiday_santahouse");
        sleigh = Get<ZovChristmassSleight>("SleighSpot/SleighPlace/Sleigh");
        ASSERT_TRUE(sleigh);
    }
    // Home is tried first, then the far hill; null if the sleigh is at neither.
    Node* Sleigh() {
        if (Node* n = Prop("SleighSpot/SleighPlace/Sleigh")) return n;
        return Prop("FarHill/FarHillPlace/Sleigh");
    }

    ZovChristmassSleight* sleigh = nullptr;
};

TEST_F(SleighTest, AHarnessedSleighRidesOffIntoTheHillsAndComesBackInFromOffScene) {
    EXPECT_TRUE(testing_support::HasTweenIds(Sleigh(), {"tw_reset", "tw_ride", "tw_ridebg", "tw_return"}));
    TapAt(Prop("SleighSpot/SleighPlace/Sleigh/TapArea"));
    EXPECT_FALSE(sleigh->IsBusy()) << "no reindeer, no ride";
    EXPECT_EQ(Sounding("santa_bell"), 0);

    Node* place = Prop("SleighSpot/SleighPlace/Sleigh/DeerPlace1");
    DragTo(Anywhere("fhsanReindeer1"), place->position().x, place->position().y);
    ASSERT_TRUE(sleigh->IsDeerExist());
    TapAt(Prop("SleighSpot/SleighPlace/Sleigh/TapArea"));
    ASSERT_TRUE(sleigh->IsBusy());
    EXPECT_EQ(Sounding("santa_bell"), 1);
    Run(5);
    // Calls the handler itself, so it is the sleigh's own check that refuses and not something
    // covering the tap area.
    sleigh->OnTap(nullptr);
    EXPECT_EQ(Sounding("santa_bell"), 1) << "a ride under way is not started again";

    ASSERT_TRUE(RunUntil([&] { return Prop("FarHill/FarHillPlace/Sleigh") != nullptr; }, 400));
    ASSERT_TRUE(RunUntil([&] { return Prop("SleighSpot/SleighPlace/Sleigh") != nullptr; }, 600));
    // RunUntil stops on the first frame that finds the sleigh home again, so this is where the way
    // in begins. The view is about 17.8 by 10 units, which makes 15 across and 12 up a long way
    // off.
    const platform::Vector3 start = Sleigh()->localPosition();
    EXPECT_LT(start.x, -15) << "it comes back in from off-scene";
    EXPECT_GT(start.y, 12);
    ASSERT_TRUE(RunUntil([&] { return !sleigh->IsBusy(); }, 400));
    EXPECT_EQ(Sleigh()->localPosition(), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(Anywhere("fhsanReindeer1")->parent(), Prop("SleighSpot/SleighPlace/Sleigh/DeerPlace1"))
        << "the reindeer rode along";
    NoWarnings();
}

}  // namespace
