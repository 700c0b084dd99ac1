// The theme park's rides through a play scene: the carousel's places, depth band and movers, the
// ferris wheel's upright gondolas, and the tap rides' sequence, blinking and held riders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/node.h"
#include "platform/render/sorting_group.h"
#include "play/engine/motion/zov_motion.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "props/rides/zov_carousel.h"
#include "props/rides/zov_carousel_mover_rotation.h"
#include "props/rides/zov_carousel_sortable.h"
#include "props/rides/zov_ferris_wheel.h"
#include "props/rides/zov_galleon.h"
#include "props/rides/zov_pegasus_theme_park.h"
#include "tests/props/general/props_scene.h"

namespace {

using platform::Node;

std::string F(float v) { return std::to_string(v); }
// Paths resolve from the node that holds the referring component, so "." is that node itself. A
// path with a leading slash starts at the scene's root, which the movers need to reach horses
// outside their own node.
std::string Ref(const std::string& path, const std::string& comp) {
    return R"({"ref": ")" + path + R"(", "component": ")" + comp + R"("})";
}
std::string Group(int order) { return R"({"type": "SortingGroup", "order": )" + std::to_string(order) + "}"; }

// A carousel of n horses (sorting orders 0..n-1) with a roof and a pole above the band and a
// column below it; each horse has a rocking seat, a bobbing pole and a swaying tail.
std::string Carousel(int n, float rpm) {
    std::string horses, refs, seats, poles, tails;
    for (int i = 0; i < n; ++i) {
        // The separator is empty for the first horse and a comma after that, which keeps the
        // reference lists valid JSON for any n.
        const std::string h = "Horse" + std::to_string(i), sep = i ? ", " : "";
        // Each horse ends in a comma of its own because the roof always follows it in the list of
        // children. The seat is authored at 5 degrees so that a return to its own angle can be
        // told from a return to 0.
        horses += R"({"name": ")" + h + R"(", "components": [{"type": "ZovCarouselSortable"}, )" + Group(i) +
                  R"(], "children": [{"name": "Seat", "rot": [0, 0, 5]}, {"name": "Pole"},
                   {"name": "Tail", "components": [{"type": "ZovMotion"}]}]},)";
        refs += sep + Ref("Sorting/" + h, "ZovCarouselSortable");
        seats += sep + R"({"ref": "/Content/Carousel/Sorting/)" + h + R"(/Seat"})";
        poles += sep + R"({"ref": "/Content/Carousel/Sorting/)" + h + R"(/Pole"})";
        tails += sep + Ref("/Content/Carousel/Sorting/" + h + "/Tail", "ZovMotion");
    }
    // The combined mover names itself last in its own list, so running that list must leave itself
    // out or it would recurse without end. The node "Plain" has no sorting group, which covers a
    // child that the reordering cannot give an order.
    return R"({"name": "Carousel", "components": [{"type": "ZovObject"}, {"type": "ZovCarousel", "m_rpm": )" + F(rpm) +
           R"(, "m_spiningObjects": [)" + refs + R"(], "m_sortingPart": {"ref": "Sorting"},
            "m_mover": )" + Ref("Movers", "ZovCarouselMoverCombine") + R"(}],
        "children": [{"name": "Sorting", "children": [)" + horses +
           R"({"name": "Roof", "components": [)" + Group(20) + R"(]}, {"name": "Flag", "components": [)" + Group(15) +
           R"(]}, {"name": "Column", "components": [)" + Group(-1) + R"(]}, {"name": "Plain"}]},
          {"name": "Movers", "components": [{"type": "ZovCarouselMoverCombine", "m_movers": [)" +
           Ref(".", "ZovCarouselMoverRotation") + ", " + Ref(".", "ZovCarouselMoverUpDown") + ", " +
           Ref(".", "ZovCarouselMotion") + ", " + Ref(".", "ZovCarouselMoverCombine") + R"(]},
            {"type": "ZovCarouselMoverRotation", "m_movingPart": [)" + seats + R"(], "m_movementType": "Alternate"},
            {"type": "ZovCarouselMoverUpDown", "m_movingPart": [)" + poles + R"(], "m_movementType": "Alternate",
             "m_maxModiferRPM": 30},
            {"type": "ZovCarouselMotion", "m_motions": [)" + tails + R"(]}]}]})";
}

class ThemeParkRidesTest : public props_testing::PropsSceneTest {
protected:
    // The sounds are named before the scene loads, because the carousel is already playing its
    // music when the load is done. A failed assertion here leaves this helper but not the test
    // that called it.
    void Load(const std::string& content) {
        SoundsForLoad({"carousel", "button", "machine_press", "toy_sound_magical", "pegasus_magical"});
        ASSERT_TRUE(LoadWithSwitch(content));
    }
    Node* N(const std::string& path) { return Find("Content")->Find(path); }
    // Folds an angle into the range above -180 up to and including 180, so that swings either side
    // of upright compare by sign. For example 355 gives -5, -190 gives 170 and -180 gives 180.
    static float Wrap(float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg > 180) deg -= 360;
        if (deg <= -180) deg += 360;
        return deg;
    }
};

TEST_F(ThemeParkRidesTest, RidersStandWholeDegreesApartRoundTheEllipseAndPlayTheMusic) {
    Load(Carousel(7, 0));
    auto* carousel = Get<ZovCarousel>("Carousel");
    ASSERT_TRUE(carousel);
    EXPECT_EQ(Sounding("carousel", true), 1);
    for (int i = 0; i < 7; ++i) {
        // 360 / 7 is 51.43, cut to 51 whole degrees. The seventh horse therefore stands at 306,
        // and the gap back to the first is 54 degrees.
        const float rad = 51.0f * i * 3.14159265f / 180;
        auto* horse = Get<ZovCarouselSortable>("Carousel/Sorting/Horse" + std::to_string(i));
        // The path is 4.8 wide and 2.1 high, while depth uses the wide radius with its sign
        // turned. Horse 1, at 51 degrees, has x 3.02, y 1.63 and z -3.73, on the far side.
        EXPECT_NEAR(horse->m_position.x, std::cos(rad) * 4.8f, 1e-4) << i;
        EXPECT_NEAR(horse->m_position.y, std::sin(rad) * 2.1f, 1e-4) << i;
        EXPECT_NEAR(horse->m_position.z, -std::sin(rad) * 4.8f, 1e-4) << i;
        EXPECT_NEAR(horse->node()->localPosition().x, horse->m_position.x, 1e-4);
        // Depth is kept in m_position alone; the node itself stays at z 0.
        EXPECT_EQ(horse->node()->localPosition().z, 0);
    }
    // Turning: 30 rpm is 180 degrees a second.
    carousel->SetRPM(30);
    // 30 steps of a sixtieth of a second are half a second, so 180 degrees a second gives 90.
    Step(30);
    EXPECT_NEAR(carousel->Angle(), 90, 1e-2);
    carousel->SetRPM(-30);
    Step(30);
    EXPECT_NEAR(carousel->Angle(), 0, 1e-2) << "negative rpm turns back";
    EXPECT_NEAR(Get<ZovCarouselSortable>("Carousel/Sorting/Horse0")->m_position.x, 4.8f, 1e-3);
}

TEST_F(ThemeParkRidesTest, TheFarSideIsDrawnBehindAndWhatElseIsInTheBandMovesAboveIt) {
    Load(Carousel(4, 0));
    auto* carousel = Get<ZovCarousel>("Carousel");
    // The band starts at the lowest order among the horses, here 0 of 0 to 3, and the four horses
    // share out these same orders as they turn.
    EXPECT_EQ(carousel->LowestSortableIndex(), 0);
    // Above the band in order, highest first: the roof 4, the flag 5; the column below stays.
    EXPECT_EQ(N("Carousel/Sorting/Roof")->GetComponent<platform::SortingGroup>()->sortingOrder(), 4);
    EXPECT_EQ(N("Carousel/Sorting/Flag")->GetComponent<platform::SortingGroup>()->sortingOrder(), 5);
    EXPECT_EQ(N("Carousel/Sorting/Column")->GetComponent<platform::SortingGroup>()->sortingOrder(), -1);
    // At 0, 90, 180, 270 degrees: the one at 90 is farthest, the one at 270 nearest.
    auto order = [&](int i) {
        // The horse is looked up by name on each call, because its place among its siblings
        // changes with its depth.
        return N("Carousel/Sorting/Horse" + std::to_string(i))->GetComponent<platform::SortingGroup>()->sortingOrder();
    };
    // The horse at 90 degrees has z -4.8 and takes the lowest order; the one at 270 has z 4.8 and
    // takes the highest. Horses 0 and 2 both stand at a depth of about zero, and the test pins 0
    // below 2.
    EXPECT_EQ(order(1), 0);
    EXPECT_EQ(order(0), 1);
    EXPECT_EQ(order(2), 2);
    EXPECT_EQ(order(3), 3);
    // The sibling order follows the sorting order, so both are checked.
    EXPECT_EQ(N("Carousel/Sorting/Horse1")->GetSiblingIndex(), 0);
    EXPECT_EQ(N("Carousel/Sorting/Horse3")->GetSiblingIndex(), 3);
    // A quarter turn on: the one that was at 0 is now farthest.
    carousel->SetRPM(30);
    Step(30);
    carousel->SetRPM(0);
    Step(1);
    // After 90 degrees horse 0 stands at 90, the far end, and horse 2 has come round from 180 to
    // 270, the near end.
    EXPECT_EQ(order(0), 0);
    EXPECT_EQ(order(2), 3);
}

TEST_F(ThemeParkRidesTest, AStoppedCarouselReturnsItsRockingPartsAndHoldsItsBobbingPartsWhereTheyAre) {
    Load(Carousel(4, 30));
    auto* carousel = Get<ZovCarousel>("Carousel");
    Node* seat0 = N("Carousel/Sorting/Horse0/Seat");
    Node* seat1 = N("Carousel/Sorting/Horse1/Seat");
    Node* pole0 = N("Carousel/Sorting/Horse0/Pole");
    Node* pole1 = N("Carousel/Sorting/Horse1/Pole");
    Step(100);
    // Alternate phases: the neighbours' swings mirror each other about the middle of the range
    // once the rocking is at full blend.
    EXPECT_FLOAT_EQ(Get<ZovCarouselMoverRotation>("Carousel/Movers")->MovingAngleMod(), 1);
    // A sum of 0 also shows that the authored 5 degrees no longer count at full blend, as they
    // would otherwise shift both seats the same way.
    EXPECT_NEAR(Wrap(seat0->localEulerAngles().z) + Wrap(seat1->localEulerAngles().z), 0, 1e-2);
    // The poles bob about a middle of 0.5, so one at 0.3 is paired with one at 0.7.
    EXPECT_NEAR(pole0->localPosition().y + pole1->localPosition().y, 1, 1e-4);
    const float y0 = pole0->localPosition().y;
    Step(5);
    EXPECT_NE(pole0->localPosition().y, y0) << "bobbing while turning";

    carousel->SetRPM(0);
    // One step lets the stop reach the movers before the height and the angle to be held are read.
    Step(1);
    const float heldY = pole0->localPosition().y;
    const float angle = carousel->Angle();
    Step(60);
    // 61 steps after the stop, about 1.02 s, the seat is still on its way. At 91 steps, about 1.52
    // s, it must have arrived.
    EXPECT_NE(Wrap(seat0->localEulerAngles().z), 5) << "still returning";
    Step(30);
    EXPECT_NEAR(Wrap(seat0->localEulerAngles().z), 5, 1e-3) << "back at its authored angle within the return time";
    EXPECT_NEAR(Wrap(seat1->localEulerAngles().z), 5, 1e-3);
    // The poles, unlike the seats, get no return: the height is the one read a step after the
    // stop, 90 steps earlier.
    EXPECT_FLOAT_EQ(pole0->localPosition().y, heldY);
    EXPECT_FLOAT_EQ(carousel->Angle(), angle);
}

TEST_F(ThemeParkRidesTest, TheTailsSwayTheOtherWayWhenTheCarouselTurnsBack) {
    float first = 0;
    // The forward turn must come first, since its swing is stored in first and the backward pass
    // compares against it. In the other order first would still be 0 and the product could not be
    // negative.
    for (const float rpm : {30.0f, -30.0f}) {
        Load(Carousel(4, rpm));
        // Six steps at 180 degrees a second turn the ride by 18 degrees, so horse 1 is at 108
        // going forward or 72 going back, still on the far side in both cases.
        Step(6);
        // The horse at 90 degrees moves left turning forward and right turning back.
        auto* tail = Get<ZovMotion>("Carousel/Sorting/Horse1/Tail");
        const float swing = tail->CurrentAngle();
        // The swing must not be zero, or its sign would say nothing about the direction.
        EXPECT_NE(swing, 0) << rpm;
        // The swing is bounded by the weight of the ride's place: 45 degrees at most.
        EXPECT_LE(std::fabs(tail->AngleRange().max), 45.0f + 1e-4f);
        if (rpm > 0)
            first = swing;
        else
            EXPECT_LT(first * swing, 0) << "opposite sway";
    }
}

TEST_F(ThemeParkRidesTest, AFerrisWheelTurnsWhileItsGondolasHangUpright) {
    Load(R"({"name": "Ferris", "components": [{"type": "ZovObject"}, {"type": "ZovFerrisWheel", "m_rpm": 10,
        "m_spinningObjects": [{"ref": "Wheel"}], "m_unspinnableContent": [{"ref": "Wheel/Seats"}]}],
      "children": [{"name": "Wheel", "children": [{"name": "Seats", "children": [
        {"name": "Gondola0", "pos": [2, 0, 0]}, {"name": "Gondola1", "pos": [-2, 0, 0], "rot": [0, 0, 40]}]}]}]})");
    // The starting angle is subtracted because the wheel may already have turned during the load.
    const float start = N("Ferris/Wheel")->localEulerAngles().z;
    Step(30);
    EXPECT_NEAR(N("Ferris/Wheel")->localEulerAngles().z - start, 30, 1e-2) << "10 rpm is 60 degrees a second";
    for (const char* g : {"Ferris/Wheel/Seats/Gondola0", "Ferris/Wheel/Seats/Gondola1"}) {
        // Gondola1 is authored at 40 degrees and must hang upright too, so the authored angle is
        // replaced and not carried along. Its local angle is then just the wheel's with the sign
        // turned.
        EXPECT_NEAR(Wrap(N(g)->eulerAngles().z), 0, 1e-3) << g;
        EXPECT_NEAR(Wrap(N(g)->localEulerAngles().z), -Wrap(N("Ferris/Wheel")->localEulerAngles().z), 1e-3) << g;
    }
    // 600 steps are 10 s, or 600 degrees, which is more than a full turn. The angle must therefore
    // have been folded back into 0 to 360.
    Step(600);
    EXPECT_GE(N("Ferris/Wheel")->localEulerAngles().z, 0);
    EXPECT_LT(N("Ferris/Wheel")->localEulerAngles().z, 360);
}

// A ride whose own place holds a rider with a place of its own.
std::string Ride(const std::string& type, const std::string& fields, const std::string& tweens = "",
                 const std::string& parts = "") {
    // The arguments are spliced into the JSON as they are: fields and tweens must begin with a
    // comma and parts must end with one, while an empty string leaves the text valid. The rider
    // hangs under the ride's seat and has a hand place of its own, so holds can be checked at both
    // levels.
    return R"({"name": "Ride", "components": [{"type": "ZovObject"}, {"type": ")" + type +
           R"(", "m_indicator": {"ref": "Sign"})" + fields + R"(},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Seat", "component": "ZovPlaceColliderPart"}}]})" +
           tweens + R"(], "children": [{"name": "Sign"}, {"name": "Ship"},)" + parts + R"(
        {"name": "Seat", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovPlaceColliderPart"}],
         "children": [{"name": "Rider", "components": [{"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData":
           [{"m_unmoveColliderPart": {"ref": "Hand", "component": "ZovPlaceColliderPart"}}]}], "children": [{"name": "Hand",
           "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovPlaceColliderPart"}]}]}]}]})";
}

TEST_F(ThemeParkRidesTest, ATappedGalleonSwingsItsWholeSequenceWithItsRidersHeldAndEndsUpright) {
    Load(Ride("ZovGalleon", R"(, "m_rotatedObject": {"ref": "Ship"})"));
    auto* galleon = Get<ZovGalleon>("Ride");
    Node* sign = N("Ride/Sign");
    Node* ship = N("Ride/Ship");
    // The scene adds a ZovPlaceCollider, which is found here through the type ZovUnmoveCollider.
    auto* riderPlace = N("Ride/Seat/Rider")->GetComponent<ZovUnmoveCollider>();
    auto* ownPlace = N("Ride")->GetComponent<ZovUnmoveCollider>();
    EXPECT_TRUE(galleon->IsTappable());
    galleon->OnTap(nullptr);
    EXPECT_TRUE(galleon->IsMoving());
    EXPECT_FALSE(sign->activeSelf());
    // The tap puts one hold on the ride's own place and one on the rider's, so nothing can be
    // moved in or out at either level.
    EXPECT_EQ(riderPlace->Disablers().size(), 1u);
    EXPECT_EQ(ownPlace->Disablers().size(), 1u);
    // The holds and the sign change within the tap itself, but the sounds are counted after a
    // step.
    Step(1);
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_EQ(Sounding("machine_press"), 1);
    galleon->OnTap(nullptr);  // riding: nothing
    // With the step above this makes 42 steps, which is the 0.7 s of the first swing.
    Step(41);
    EXPECT_NEAR(Wrap(ship->localEulerAngles().z), -5, 0.05f) << "the first swing after 0.7 s";
    float widest = 0;
    // 1 + 41 + 1080 steps come to 1122, or 18.7 s. The sign is checked on each step because its
    // blinking must stay off for the whole ride.
    for (int i = 0; i < 60 * 18; ++i) {
        Step(1);
        widest = std::max(widest, std::fabs(Wrap(ship->localEulerAngles().z)));
        EXPECT_FALSE(sign->activeSelf());
    }
    EXPECT_NEAR(widest, 30, 0.05f);
    EXPECT_TRUE(galleon->IsMoving()) << "still swinging at 18.7 s";
    // Each of the 22 steps takes its time rounded up to whole frames, plus one frame to start.
    for (int more = 0; more < 8 + 22 * 2 && galleon->IsMoving(); ++more) Step(1);
    // The loop allows at most 8 + 44 = 52 further steps, so a ride that does not end fails here
    // instead of hanging the test.
    EXPECT_FALSE(galleon->IsMoving());
    EXPECT_NEAR(Wrap(ship->localEulerAngles().z), 0, 1e-3);
    EXPECT_TRUE(riderPlace->Disablers().empty());
    EXPECT_TRUE(ownPlace->Disablers().empty());
    // Hidden for 0.7 s after the ride, then blinking again.
    Step(40);
    // 40 steps are 0.67 s, just short of the 0.7 s pause, and the 3 that follow pass it at 0.72 s.
    EXPECT_FALSE(sign->activeSelf());
    Step(3);
    EXPECT_TRUE(sign->activeSelf());
    // The sign stays shown for another 0.7 s, about steps 42 to 84 after the ride. Step 81 still
    // finds it on and step 87 finds it off.
    Step(38);
    EXPECT_TRUE(sign->activeSelf());
    Step(6);
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(ThemeParkRidesTest, AnInactiveRideBlinksButIgnoresTaps) {
    Load(Ride("ZovGalleon", R"(, "m_rotatedObject": {"ref": "Ship"})"));
    auto* galleon = Get<ZovGalleon>("Ride");
    galleon->SetIsActive(false);
    galleon->OnTap(nullptr);
    EXPECT_FALSE(galleon->IsMoving());
    // The state is read and not assumed, as the test needs just one change: 43 steps are 0.72 s,
    // enough for one blink of 0.7 s but not for two.
    const bool shown = N("Ride/Sign")->activeSelf();
    Step(43);
    EXPECT_NE(N("Ride/Sign")->activeSelf(), shown);
}

TEST_F(ThemeParkRidesTest, ATappedPegasusPlaysTheTweensOfItsPartsAsOneRide) {
    // Equal minimum and maximum durations leave no room for chance, so the step counts below can
    // be exact.
    auto move = [](const std::string& id, float seconds) {
        return R"({"type": "TweenMove", "m_tweenData": {"m_id": ")" + id + R"("}, "m_type": "Transform",
            "m_moveData": [{"m_pos": [0, 1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
              "m_timeData": {"m_duration": {"m_min": )" + F(seconds) + R"(, "m_max": )" + F(seconds) + "}}}}]}";
    };
    // One tween sits on the ride's own node and lasts 0.5 s; the other sits on a child and lasts 1
    // s. The ride has to find both and wait for the longer.
    Load(Ride("ZovPegasusThemePark", "", ", " + move("tw_up", 0.5f),
              R"({"name": "Wing", "components": [)" + move("tw_flap", 1) + "]},"));
    auto* pegasus = Get<ZovPegasusThemePark>("Ride");
    pegasus->OnTap(nullptr);
    Step(1);
    EXPECT_EQ(Sounding("toy_sound_magical"), 1);
    EXPECT_EQ(Sounding("pegasus_magical"), 1);
    // 33 steps are 0.55 s: the ride's own tween is done, the wing's is not, and the riders must
    // still be held.
    Step(32);
    EXPECT_NEAR(N("Ride")->localPosition().y, 1, 1e-3);
    EXPECT_TRUE(pegasus->IsMoving()) << "the wing still flaps";
    EXPECT_EQ(N("Ride/Seat/Rider")->GetComponent<ZovUnmoveCollider>()->Disablers().size(), 1u);
    // 63 steps are 1.05 s, past the end of the wing's tween, so the ride ends and lets go of the
    // riders.
    Step(30);
    EXPECT_NEAR(N("Ride/Wing")->localPosition().y, 1, 1e-3);
    EXPECT_FALSE(pegasus->IsMoving());
    EXPECT_TRUE(N("Ride/Seat/Rider")->GetComponent<ZovUnmoveCollider>()->Disablers().empty());
}

TEST_F(ThemeParkRidesTest, ADragStartedDuringTheRideClearsThatRidersHoldAndTheEndRemovesNothingMore) {
    Load(Ride("ZovGalleon", R"(, "m_rotatedObject": {"ref": "Ship"})"));
    auto* galleon = Get<ZovGalleon>("Ride");
    auto* riderPlace = N("Ride/Seat/Rider")->GetComponent<ZovUnmoveCollider>();
    galleon->OnTap(nullptr);
    // Starting a drag empties the rider's holds while the ride still counts on its own being
    // there, so the end of the ride must cope with a hold that is already gone.
    riderPlace->ClearOnStartDrag();
    EXPECT_TRUE(riderPlace->Disablers().empty());
    // 1200 steps are 20 s, enough for the whole swing sequence to finish.
    Step(60 * 20);
    EXPECT_FALSE(galleon->IsMoving());
    EXPECT_TRUE(riderPlace->Disablers().empty());
}

}  // namespace
