// The theme park's ghost train: a character put into the wagon starts it, the wagon slips behind
// and in front of the walls from waypoint to waypoint, the bats, the pole and the spiders go off
// as it passes, and an emptied wagon finishes its lap and stops.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "props/rides/zov_bat_spawner.h"
#include "props/rides/zov_haunted_house.h"
#include "props/rides/zov_pole_spawner.h"
#include "props/rides/zov_spider_spawner.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;

// Runs the ghost train by carrying the kid into and out of the wagon and by calling the house and
// its scares directly. A rider starts the wagon towards waypoints, and the house moves it among
// three layers whose sibling order gives the drawing order. Each scare watches the wagon's layer
// and distance, fires when armed, and is armed again once the wagon is away. Events that come and
// go during a lap are caught by watches, which must be added before the action that causes them.
class HauntedHouseTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        platform::Random::InitState(13);
        Open("ferla_outing_themepark2");
        house = Get<ZovHauntedHouse>("HauntedHouse");
        bats = Get<ZovBatSpawner>("HauntedHouse/Rooms/BatRoost");
        ASSERT_TRUE(house && bats);
        platform::Camera* cam = game->MainCamera();
        const platform::Vector3 c = cam->node()->position();
        // The camera is moved over the house, and one frame passes before a finger position is
        // worked out from it.
        cam->node()->SetPosition({7.0f, c.y, c.z});
        Run(1);
    }
    Node* Room(const std::string& path) { return Prop("HauntedHouse/Rooms/" + path); }
    Node* Wagon() { return Room("Wagon"); }
    Node* Kid() { return Anywhere("kid3"); }
    // Turns a world point into pixels at 72 per unit, with the middle of the view at (640, 360).
    // With the camera at x = 7, the point (8, -2) becomes (712, 216). The camera's x is read on
    // each call, while its height is taken as zero.
    platform::Vector2 Screen(platform::Vector3 w) {
        const float cx = game->MainCamera()->node()->position().x;
        return {640 + 72 * (w.x - cx), 360 + 72 * w.y};
    }
    // A finger drags the node by its centre until it lies at the world point, and lets go.
    void Carry(Node* node, platform::Vector2 to) {
        platform::Vector2 finger{node->position().x, node->position().y};
        auto moveTo = [&](platform::Vector2 target, int steps) {
            // The start is copied because finger changes on each step. Counting from 1 makes the
            // last step land on the target itself.
            const platform::Vector2 start = finger;
            for (int i = 1; i <= steps; ++i) {
                finger = start + (target - start) * (i / float(steps));
                platform::Input::Of(app).PointerMove(0, Screen({finger.x, finger.y, 0}));
                Run(1);
            }
        };
        platform::Input::Of(app).PointerDown(0, Screen({finger.x, finger.y, 0}));
        Run(1);
        moveTo(to, 20);
        Run(20);
        const platform::Vector2 at{node->position().x, node->position().y};
        // Moves the finger by the offset the other way. If the node hangs 0.4 above the finger,
        // the finger ends 0.4 below the goal and the node on it.
        moveTo(to - (at - finger), 5);
        Run(10);
        platform::Input::Of(app).PointerUp(0, Screen({finger.x, finger.y, 0}));
        Run(30);
    }
    void Board() {
        Node* seat = Room("Wagon/VehicleSeatPlaceColliderPartWagon");
        Carry(Kid(), {seat->position().x, seat->position().y + 0.2f});
    }
    // A sorting group takes precedence over the node's own renderer. The node must have one of the
    // two, as the renderer is used without a null check.
    int OrderOf(Node* n) {
        if (auto* g = n->GetComponent<platform::SortingGroup>()) return g->sortingOrder();
        return n->GetComponent<platform::SpriteRenderer>()->sortingOrder();
    }

    ZovHauntedHouse* house = nullptr;
    ZovBatSpawner* bats = nullptr;
};

TEST_F(HauntedHouseTest, TheScaresTweensAreAuthored) {
    EXPECT_TRUE(testing_support::HasTweenIds(Room("Pole"), {"tw_initialize", "tw_spawn", "tw_animate", "tw_return"}));
    EXPECT_TRUE(testing_support::HasTweenIds(
        Room("Spiders"), {"tw_spiderDrop1", "tw_spiderBounce1", "tw_spiderReturn1", "tw_spiderDrop2", "tw_spiderBounce2",
                          "tw_spiderReturn2"}));
    EXPECT_EQ(house->DesIndex(), -1) << "an empty wagon stands";
    EXPECT_EQ(house->ActiveLayer(), Room("LayerFront"));
    // There is one entry for each child of Rooms, including children that draw nothing; those are
    // skipped when orders are compared.
    EXPECT_EQ(house->SortableData().size(), Room("")->parent()->Find("Rooms")->childCount());
}

TEST_F(HauntedHouseTest, ARiderStartsALapBehindTheWallsAndTheScaresGoOffAsTheWagonPasses) {
    bool handle = false;
    // Added before boarding, since the lever sounds while the carry is still running its frames.
    watches.push_back([&] { handle = handle || Sounding("handle_move") > 0; });
    Board();
    ASSERT_EQ(Kid()->parent(), Room("Wagon/VehicleSeatPlaceColliderPartWagon"));
    ASSERT_TRUE(house->HasCharacter());
    ASSERT_GE(house->DesIndex(), 0);
    EXPECT_TRUE(handle) << "the lever sounds as the ride starts";

    std::set<std::string> layers;
    bool batsFlew = false, poleUp = false, spidersDropped = false, behindFront = false;
    int batsAtOnce = 0;
    // Runs alongside the lap and keeps what it has seen, so a scare that is over before the lap
    // ends still counts.
    watches.push_back([&] {
        if (Node* layer = house->ActiveLayer()) layers.insert(layer->name());
        batsAtOnce = std::max(batsAtOnce, bats->FlyingCount());
        batsFlew = batsFlew || bats->FlyingCount() > 0;
        poleUp = poleUp || Room("Pole/Stick")->localPosition().y > -0.5f;
        spidersDropped = spidersDropped || Room("Spiders/Spider1/Web")->localPosition().y < -0.5f;
        // In the back layer the wagon is drawn before the front wall.
        if (house->ActiveLayer() == Room("LayerBack"))
            behindFront = behindFront || Wagon()->GetSiblingIndex() < Room("FrontWall")->GetSiblingIndex();
    });
    // The wagon may already be heading for waypoint 0 in the front layer when the wait begins.
    // Asking for three layers seen keeps that start from passing as a finished lap.
    ASSERT_TRUE(RunUntil([&] { return house->DesIndex() == 0 && house->ActiveLayer() == Room("LayerFront") && layers.size() == 3; },
                         1200))
        << "a whole lap, back at the first waypoint";
    EXPECT_TRUE(behindFront);
    EXPECT_TRUE(batsFlew);
    EXPECT_GE(batsAtOnce, 3);
    EXPECT_TRUE(poleUp);
    EXPECT_TRUE(spidersDropped);
    for (const HauntedHouseSortable& s : house->SortableData()) {
        if (!s.m_sortingGroup && !s.m_spriteRenderer) continue;
        // After a lap of layer changes, each drawn child must have its sibling index as its
        // sorting order, or the wagon would show on the wrong side of a wall.
        EXPECT_EQ(OrderOf(s.m_source.Get()), s.m_source->GetSiblingIndex()) << s.m_source->name();
    }
    EXPECT_EQ(Wagon()->GetSiblingIndex() + 1, Room("LayerFront")->GetSiblingIndex()) << "just before its layer";

    // Taken out mid-lap, the wagon finishes its lap and stops where it started.
    ASSERT_TRUE(RunUntil([&] { return house->DesIndex() == 2; }, 600));
    watches.clear();
    Carry(Kid(), {6.0f, -2.5f});
    EXPECT_NE(Kid()->parent(), Room("Wagon/VehicleSeatPlaceColliderPartWagon"));
    EXPECT_FALSE(house->HasCharacter());
    ASSERT_TRUE(RunUntil([&] { return house->DesIndex() == -1; }, 1200));
    const platform::Vector3 rest = Wagon()->localPosition();
    EXPECT_NEAR(rest.x, 1.7f, 1e-4);
    EXPECT_NEAR(rest.y, -2.0f, 1e-4);
    // Exact equality over a second shows that nothing still nudges the parked wagon.
    Run(60);
    EXPECT_EQ(Wagon()->localPosition(), rest);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(HauntedHouseTest, WaypointsAndLayersOutOfRangeAreIgnoredAndADelayOfZeroDrivesAtOnce) {
    const int siblings = Wagon()->GetSiblingIndex();
    // The layers are numbered 0 to 2, so 3 and -1 lie just outside at either end. Neither may
    // change the active layer or the sibling order.
    house->ChangeLayer(3);
    house->ChangeLayer(-1);
    EXPECT_EQ(house->ActiveLayer(), Room("LayerFront"));
    EXPECT_EQ(Wagon()->GetSiblingIndex(), siblings);
    house->StartDestination(6);
    EXPECT_EQ(house->DesIndex(), -1);

    // Layer 2 is the back one. The wagon is placed just before that layer's node, and the front
    // wall's sorting order must follow its sibling index after the move.
    house->ChangeLayer(2);
    EXPECT_EQ(Wagon()->GetSiblingIndex() + 1, Room("LayerBack")->GetSiblingIndex());
    EXPECT_EQ(OrderOf(Room("FrontWall")), Room("FrontWall")->GetSiblingIndex());
    house->ChangeLayer(0);
    const platform::Vector3 before = Wagon()->localPosition();
    house->StartDestination(1);  // no wait
    Run(1);
    // One frame of travel is the speed times the frame time. A start that spent a frame on a wait
    // of zero would leave the wagon where it was.
    EXPECT_NEAR(Wagon()->localPosition().x, before.x - house->m_wagonSpeed * rides_testing::kDt, 1e-4)
        << "moved in the frame its wait began";
}

TEST_F(HauntedHouseTest, EachBatFiringLaunchesThreeToFiveAndAFullSkyLaunchesNone) {
    std::set<int> counts;
    // Twelve seeded rounds are enough to meet each of the counts 3, 4 and 5, which the set
    // confirms at the end.
    for (int round = 0; round < 12; ++round) {
        bats->TriggerSpawner();
        const int launched = bats->FlyingCount();
        EXPECT_GE(launched, 3);
        EXPECT_LE(launched, 5);
        counts.insert(launched);
        if (launched == 5) {
            // Silencing the first launch first means that the wing sounds counted below come from
            // the second firing, which launches nothing.
            Sfx()->StopAllAudio();
            Run(1);
            bats->TriggerSpawner();
            EXPECT_EQ(bats->FlyingCount(), 5) << "every bat is out";
            EXPECT_EQ(Sounding("wing1"), 2) << "the wings still sound";
        }
        // Each round starts with the bats back on the roost, so FlyingCount gives that firing's
        // launches alone.
        ASSERT_TRUE(RunUntil([&] { return bats->FlyingCount() == 0; }, 300));
        for (const auto& bat : Room("BatRoost/Bats")->children()) EXPECT_FALSE(bat->activeSelf());
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));
}

TEST_F(HauntedHouseTest, AStayPoleFiresEveryFrameInRangeAndADistancePoleOnce) {
    auto* pole = Get<ZovPoleSpawner>("HauntedHouse/Rooms/Pole");
    ASSERT_TRUE(pole);
    house->ChangeLayer(2);
    const platform::Vector3 at = Room("Pole")->localPosition();
    // The wagon is set right on the pole and in its layer, so both conditions for firing hold in
    // each frame that follows.
    Wagon()->SetLocalPosition({at.x, at.y, 0});
    int spawns = 0;
    Trace("pole", [&] { return &pole->Owner()->Tweener(); });
    Run(3);
    for (const std::string& t : trace) spawns += t == "pole+tw_spawn";
    EXPECT_EQ(spawns, 1) << "armed once, fired once";
    EXPECT_FALSE(pole->CanTrigger());

    pole->m_onStayTrigger = true;
    // The pole was spent by its single firing and has to be armed by hand, because the wagon has
    // not left its range.
    pole->Untrigger();
    Sfx()->StopAllAudio();
    Run(4);
    EXPECT_TRUE(pole->CanTrigger()) << "a stay pole stays armed";
    EXPECT_GE(Sounding("boing"), 4) << "and sounds every frame";
    // Leaving the layer arms the pole even though the wagon still stands at distance zero.
    house->ChangeLayer(0);
    pole->m_onStayTrigger = false;
    Run(1);
    EXPECT_TRUE(pole->CanTrigger()) << "out of its layer it is armed again";
}

TEST_F(HauntedHouseTest, AScareIsArmedAndFiredByItsLayerAndItsRange) {
    auto* pole = Get<ZovPoleSpawner>("HauntedHouse/Rooms/Pole");
    ASSERT_TRUE(pole);
    const platform::Vector3 at = Room("Pole")->localPosition();
    struct Case {
        const char* what;
        bool ownLayer;     // the wagon is in the pole's layer
        bool parent;       // the pole names a layer at all
        // The value -1 switches the distance test off, so a wagon five units away still sets the
        // pole off.
        float distance;    // its trigger distance
        float away;        // how far the wagon stands from it
        bool armedBefore;
        bool armedAfter;
    };
    // The rows differ in layer, distance and starting state, and one frame decides each. At 0.5
    // from the pole with a reach of 0.8 an armed pole fires and is spent; at 1.0 a spent one is
    // armed. Without a layer or a distance test there is no way of being away, so a spent pole
    // without a layer stays spent.
    const Case cases[] = {
        {"another layer re-arms", false, true, 0.8f, 0, false, true},
        {"another layer leaves it armed", false, true, 0.8f, 0, true, true},
        {"in range fires", true, true, 0.8f, 0.5f, true, false},
        {"out of range re-arms", true, true, 0.8f, 1.0f, false, true},
        {"out of range stays armed", true, true, 0.8f, 1.0f, true, true},
        {"no distance test fires anywhere", true, true, -1, 5, true, false},
        {"no layer fires anywhere", false, false, 0.8f, 5, true, false},
        {"no layer never re-arms", false, false, 0.8f, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        house->ChangeLayer(c.ownLayer ? 2 : 0);
        pole->m_parentTrigger = c.parent ? Room("LayerBack") : nullptr;
        pole->m_distanceTrigger = c.distance;
        Wagon()->SetLocalPosition({at.x + c.away, at.y, 0});
        // The starting state is forced for each row, so no row depends on how the one before it
        // ended.
        if (c.armedBefore)
            pole->Untrigger();
        else
            pole->Triggered();
        Run(1);
        EXPECT_EQ(pole->CanTrigger(), c.armedAfter);
    }
}

TEST_F(HauntedHouseTest, DroppedSpidersHangWhereTheirThreadsEnd) {
    auto* spiders = Get<ZovSpiderSpawner>("HauntedHouse/Rooms/Spiders");
    ASSERT_TRUE(spiders);
    spiders->TriggerSpawner();
    Run(40);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        Node* spider = Room("Spiders/Spider" + std::to_string(k));
        EXPECT_LT(spider->Find("Web")->localPosition().y, -0.5f) << "dropped";
        // The body and the thread are separate children of the spider, so the body hangs right
        // only if it is moved to the thread's anchor as the thread drops.
        const platform::Vector3 body = spider->Find("body")->position();
        const platform::Vector3 anchor = spider->Find("Web/anchor")->position();
        EXPECT_NEAR(body.x, anchor.x, 1e-4);
        EXPECT_NEAR(body.y, anchor.y, 1e-4);
    }
    spiders->UntriggerSpawner();
    Run(60);
    EXPECT_NEAR(Room("Spiders/Spider1/Web")->localPosition().y, 0, 1e-4) << "back up";

    // Called back while still dropping, a spider goes up and stays there.
    spiders->TriggerSpawner();
    // Eight frames catch the spiders in mid-drop. The 90 that follow leave time for a leftover
    // drop or bounce to pull one down again, which would show in its final height.
    Run(8);
    spiders->UntriggerSpawner();
    Run(90);
    EXPECT_NEAR(Room("Spiders/Spider2/Web")->localPosition().y, 0, 1e-4);
}

}  // namespace
