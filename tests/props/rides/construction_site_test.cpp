// The building site as a child plays it: the booth sends the car, the garbage truck and the
// pulley truck through the barrier, riders go along, and the cement truck pours its lumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/stick/zov_stickable.h"
#include "props/home/zov_rubbish.h"
#include "props/home/zov_sprayable.h"
#include "props/rides/zov_cement.h"
#include "props/rides/zov_cement_truck.h"
#include "props/rides/zov_construction_booth_controller.h"
#include "props/rides/zov_construction_car.h"
#include "props/rides/zov_construction_garbage_truck.h"
#include "props/rides/zov_construction_pulley_truck.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Node;
using platform::Vector3;

// Fixture that opens the construction location for each test and looks up the booth and the three
// vehicles by name. The tests drive them mostly as a child would, by taps on the booth's buttons
// and the props, then step frames until a vehicle reports the state they wait for.
class ConstructionSiteTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        Open("ferla_outing_construction");
        booth = Get<ZovConstructionBoothController>("Booth");
        car = Get<ZovConstructionCar>("Car");
        garbage = Get<ZovConstructionGarbageTruck>("GarbageTruck");
        pulley = Get<ZovConstructionPulleyTruck>("PulleyTruck");
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
        // these four pointers without checking them.
        ASSERT_TRUE(booth && car && garbage && pulley);
    }
    // The button is named by its node under the booth, so the press takes the same tap route as a
    // finger on the screen.
    void Press(const char* button) { TapAt(Prop(std::string("Booth/") + button)); }
    // Steps the booth's screen until it shows the entry.
    void Select(int index) {
        while (booth->SelectedTaskIndex() != index) Press("ScreenButton");
    }
    // Searches from the scene roots each time, because the kid changes parents when it boards a
    // vehicle; a lookup by path would break then. Gives null when no root holds it.
    Node* Kid() {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (Node* kid = n->FindDeep("kid2")) return kid;
        return nullptr;
    }
    // The kid dropped onto the vehicle's seat, as the collision controller hands it over.
    void DropKidOn(ZovConstructionVehicle* vehicle) {
        // The asserts here leave this helper, not the calling test, so a caller has to check the
        // rider itself.
        Node* kid = Kid();
        ASSERT_TRUE(kid);
        auto* character = kid->GetComponent<ZovCharacter>();
        ASSERT_TRUE(character);
        ColliderTriggerData data;
        // Part 1 is the collider that moves, the kid's, and part 2 the place that takes it, the
        // vehicle's seat. Building the data by hand lets a test board a vehicle that is driving,
        // without aiming a drag at a moving seat.
        data.gameController = game;
        data.collidedPart1 = kid->GetComponentInChildren<ZovMoveColliderPart>();
        data.collidedPart2 = vehicle->Owner()->node()->Find("VehicleSeatPlaceColliderPart")->GetComponent<ZovPlaceColliderPart>();
        vehicle->OnSubmitItem(character, data);
    }

    // Plain pointers into the opened scene. A test that opens the location again has to look them
    // up again before it uses them.
    ZovConstructionBoothController* booth = nullptr;
    ZovConstructionCar* car = nullptr;
    ZovConstructionGarbageTruck* garbage = nullptr;
    ZovConstructionPulleyTruck* pulley = nullptr;
};

// Checks the authored tweens against the ids played from code, object by object, so that an id
// renamed in the location shows up here rather than as a drive that stalls.
TEST_F(ConstructionSiteTest, EveryTweenIdTheSitePlaysIsAuthoredOnItsObject) {
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("Booth"), {"tw_enable", "tw_disable", "tw_barrier_open", "tw_barrier_close"}));
    EXPECT_TRUE(testing_support::HasTweenIds(
        Prop("Car"), {"tw_idle", "tw_wheel", "tw_in", "tw_inpos", "tw_center", "tw_out", "tw_toleft", "tw_outpos", "tw_reset"}));
    EXPECT_TRUE(testing_support::HasTweenIds(
        Prop("GarbageTruck"), {"tw_idle", "tw_wheel", "tw_in", "tw_inpos", "tw_rightend", "tw_out", "tw_outpos", "tw_reset"}));
    EXPECT_TRUE(testing_support::HasTweenIds(
        Prop("PulleyTruck"), {"tw_idle", "tw_wheel", "tw_in", "tw_inpos", "tw_enable_upbutton", "tw_enable_downbutton",
                              "tw_tapup", "tw_tapdown", "tw_out", "tw_outpos", "tw_resetAll"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("CementTruck"), {"tw_mixing", "tw_pour", "tw_reset"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    // Warnings fail the test too, and each one is reported with its own text so the log need not
    // be searched.
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(ConstructionSiteTest, TheScreenStepsThroughTheVehiclesAndTheLaunchButtonSendsOnlyAnIdleOne) {
    auto* screen = Prop("Booth/Parts/Screen")->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(booth->SelectedTaskIndex(), 0);
    EXPECT_EQ(screen->sprite(), booth->m_tasks[0].m_screenSprite);
    EXPECT_TRUE(booth->Tweener()->IsTweenPlaying("tw_enable")) << "the idle car invites a press";
    // From entry 0 the presses give 1, 2 and then 0 again: the screen wraps after the last of the
    // three entries.
    for (int expected : {1, 2, 0}) {
        Press("ScreenButton");
        EXPECT_EQ(booth->SelectedTaskIndex(), expected);
        EXPECT_EQ(screen->sprite(), booth->m_tasks[expected].m_screenSprite);
        EXPECT_EQ(Sounding("button_switch"), 1);
        // Lets the click die away, so that the count of 1 after the next press belongs to that
        // press alone.
        Run(30);
    }

    Press("LaunchButton");
    EXPECT_TRUE(car->IsBusy());
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_FALSE(booth->Tweener()->IsTweenPlaying("tw_enable"));
    // The first press must have stopped sounding before the second, or the count of 0 below would
    // prove nothing.
    Run(30);
    // A second press while it drives: no sound, no second run.
    Press("LaunchButton");
    EXPECT_EQ(Sounding("button"), 0);

    // Another vehicle can go while the car is busy; stepping back to the car shows it busy.
    Select(1);
    // The invitation follows the entry on the screen, not the booth as a whole: the garbage truck
    // is idle although the car is still out.
    EXPECT_TRUE(booth->Tweener()->IsTweenPlaying("tw_enable"));
    Press("LaunchButton");
    EXPECT_TRUE(garbage->IsBusy());
    Select(0);
    EXPECT_FALSE(booth->Tweener()->IsTweenPlaying("tw_enable"));
    // The truck coming back while the waiting car is shown changes nothing on the booth.
    ASSERT_TRUE(RunUntil([&] { return !garbage->IsBusy(); }));
    // Gives the booth a moment to react to the truck's return. The car is still waiting for its
    // tap, so its entry must stay without an invitation.
    Run(2);
    EXPECT_FALSE(booth->Tweener()->IsTweenPlaying("tw_enable"));
    Select(1);
    EXPECT_TRUE(booth->Tweener()->IsTweenPlaying("tw_enable"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(ConstructionSiteTest, ABoothWithoutEntriesOrWithAnEntryWithoutItsVehicleDoesNothingForThem) {
    auto* screen = Prop("Booth/Parts/Screen")->GetComponent<platform::SpriteRenderer>();
    const auto shown = screen->sprite();
    // A copy, so that the authored entries can be put back after the list has been emptied.
    std::vector<BoothTasks> authored = booth->m_tasks;
    booth->m_tasks.clear();
    Press("ScreenButton");
    Press("LaunchButton");
    EXPECT_EQ(screen->sprite(), shown);
    EXPECT_EQ(booth->SelectedTaskIndex(), 0);
    // Neither count can be negative, so a sum of 0 shows that both buttons stayed silent.
    EXPECT_EQ(Sounding("button") + Sounding("button_switch"), 0);

    booth->m_tasks = authored;
    booth->m_tasks[1].m_simpleTask = nullptr;
    // Select loops until the booth reports entry 1, so the entries must be back before this call;
    // with an empty list the index stays 0 and the loop would never end. It also shows that the
    // screen still steps onto an entry that has no vehicle.
    Select(1);
    EXPECT_FALSE(booth->Tweener()->IsTweenPlaying("tw_enable")) << "nothing to invite a press for";
    Run(30);
    Press("LaunchButton");
    EXPECT_FALSE(garbage->IsBusy());
    EXPECT_EQ(Sounding("button"), 0);
}

// The barrier remembers who opened it last, and closing counts only from that vehicle. Otherwise
// the first one through would bring the bar down on the one behind it.
TEST_F(ConstructionSiteTest, TheBarrierOpensOnceForTwoVehiclesAndOnlyTheLastOpenerClosesIt) {
    bool called = false;
    // The barrier counts as open from the request on, while the callback waits for the rising
    // tween. Whoever drives through has to go by the callback, not by BarrierIsOpen.
    booth->OpenBarrier(car, [&] { called = true; });
    EXPECT_TRUE(booth->BarrierIsOpen());
    EXPECT_FALSE(called) << "it waits for the barrier to rise";
    Run(5);
    EXPECT_EQ(Sounding("enter_car"), 1) << "waiting out its delay";
    RunUntil([&] { return called; });
    ASSERT_TRUE(called);

    // Already open: at once, without a tween.
    bool again = false;
    // With the bar already up the callback runs inside the call itself. The garbage truck is now
    // the last opener, which decides the two closing calls below.
    booth->OpenBarrier(garbage, [&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_FALSE(booth->Tweener()->IsTweenPlaying("tw_barrier_open"));

    booth->CloseBarrier(car);
    // A frame has to pass before the check, so that a closing tween started by mistake would have
    // had its chance to play.
    Run(1);
    EXPECT_FALSE(booth->Tweener()->IsTweenPlaying("tw_barrier_close")) << "the car did not open it last";
    booth->CloseBarrier(garbage);
    Run(1);
    EXPECT_TRUE(booth->Tweener()->IsTweenPlaying("tw_barrier_close"));
    EXPECT_TRUE(booth->BarrierIsOpen()) << "until the bar is down";
    RunUntil([&] { return !booth->BarrierIsOpen(); });
    EXPECT_FALSE(booth->BarrierIsOpen());
}

// Follows one whole run by the order in which tweens start on the car and on the booth.
TEST_F(ConstructionSiteTest, TheCarDrivesInWaitsForATapDrivesOutAndReportsToTheBooth) {
    // Both traces write into one list as name, plus sign and tween id, which makes the order
    // between car and booth visible as well.
    Trace("car", [&] { return car->Tweener(); });
    Trace("booth", [&] { return booth->Tweener(); });
    Press("LaunchButton");
    ASSERT_TRUE(RunUntil([&] { return car->CanTap(); }));
    // Sixty more steps without a tap show that the wait does not run out by itself.
    Run(60);
    EXPECT_TRUE(car->CanTap()) << "it waits for the child";
    EXPECT_FALSE(booth->BarrierIsOpen());
    // The drive in has two legs with the barrier between them: tw_in up to it, tw_inpos past it
    // once it is open. The wheels are started for each leg, hence tw_wheel twice, and the barrier
    // closes after the car has reached its place.
    EXPECT_EQ(trace, (std::vector<std::string>{"car+tw_idle", "car+tw_in", "car+tw_wheel", "booth+tw_disable",
                                               "booth+tw_barrier_open", "car+tw_inpos", "car+tw_wheel", "car+tw_center",
                                               "booth+tw_barrier_close"}));
    // Cleared so that the next comparison holds the drive out alone.
    trace.clear();
    TapAt(Prop("Car/TapArea"));
    EXPECT_FALSE(car->CanTap());
    ASSERT_TRUE(RunUntil([&] { return !car->IsBusy(); }));
    Run(2);
    // The way out mirrors the way in: the car turns left, asks for the barrier, passes it and
    // resets. The booth's tw_enable comes last, since its entry is still on the screen and the car
    // can be sent again.
    EXPECT_EQ(trace, (std::vector<std::string>{"car+tw_out", "car+tw_wheel", "car+tw_toleft", "booth+tw_barrier_open",
                                               "car+tw_outpos", "car+tw_wheel", "car+tw_reset", "booth+tw_barrier_close",
                                               "booth+tw_enable"}));
    EXPECT_FALSE(car->FacingLeft());
    EXPECT_FALSE(car->IsDone()) << "the site's vehicles count towards no goal";
    EXPECT_NEAR(Prop("Car")->position().x, -11.6f, 1e-3) << "back at the start";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// A rider sends the car away only when the car is waiting for a tap. While it drives in, boarding
// just adds the rider and the run goes on as usual.
TEST_F(ConstructionSiteTest, ARiderDroppedWhileTheCarDrivesInStaysAboardAndOneDroppedWhileItWaitsSendsItOut) {
    Press("LaunchButton");
    Run(20);
    DropKidOn(car);
    EXPECT_EQ(car->Rider(), Kid()->GetComponent<ZovCharacter>());
    ASSERT_TRUE(RunUntil([&] { return car->CanTap(); })) << "the rider did not send it away";
    // Put on its seat by the child's finger while the car waits.
    car->OnCharExit();
    Node* seat = Prop("Car/VehicleSeatPlaceColliderPart");
    // This time a real drag, so the drop passes through the collision handling. The rider was let
    // off just before, so this is a new boarding.
    DragTo(Kid(), seat->position().x, seat->position().y);
    EXPECT_EQ(Kid()->parent(), seat);
    EXPECT_EQ(car->Rider(), Kid()->GetComponent<ZovCharacter>());
    // Boarding has used up the wait, so a tap can no longer start a second departure.
    EXPECT_FALSE(car->CanTap());
    EXPECT_TRUE(car->Tweener()->IsTweenPlaying("tw_out"));

    // Facing left, the rider is mirrored, and turned back when it turns itself.
    ASSERT_TRUE(RunUntil([&] { return car->FacingLeft(); }));
    Node* kid = Kid();
    EXPECT_FLOAT_EQ(kid->localScale().x, -1.0f);
    // Plays a rider that turns itself by resetting its scale; the car has to mirror it again by
    // the next frame.
    kid->SetLocalScale({1, 1, 1});
    Run(1);
    EXPECT_FLOAT_EQ(kid->localScale().x, -1.0f);
    ASSERT_TRUE(RunUntil([&] { return !car->IsBusy(); }));
    // The kid is still aboard when the run ends, and the car's return to facing right has to undo
    // the mirroring.
    EXPECT_FLOAT_EQ(kid->localScale().x, 1.0f);
}

// Adds the rubbish lookup and a way to hold the garbage truck still in mid sweep, so that
// distances can be set exactly.
class GarbageSweepTest : public ConstructionSiteTest {
protected:
    // Searches the whole scene since rubbish moves under the truck's bed when it is taken. Null is
    // a normal answer once a piece has been destroyed.
    ZovRubbish* Rubbish(const char* name) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (Node* r = n->FindDeep(name)) return r->GetComponent<ZovRubbish>();
        return nullptr;
    }
    // Sends the truck and holds it where its sweep starts, the loading bed at (-2, -2.5).
    void HoldAtSweep() {
        // At x 30 the pieces lie 32 units from the bed's place at -2, so nothing else is near when
        // a test puts its own piece in reach.
        for (const char* name : {"foconsBrick", "foconsPlank", "foconsCan"})
            Rubbish(name)->Owner()->node()->SetPosition({30, -2.5f, 0});
        Select(1);
        Press("LaunchButton");
        ASSERT_TRUE(RunUntil([&] { return garbage->IsScanning(); }));
        // Stopping the tweens only after the sweep has begun leaves the truck scanning but
        // standing still.
        garbage->Tweener()->Stop();
        Node* bed = garbage->m_rubbishPlaceColliderPart->node();
        bed->SetLocalPosition({0, 0, 0});
        garbage->Owner()->node()->SetPosition({-2, -2.5f, 0});
    }
};

TEST_F(GarbageSweepTest, RubbishWithinTenUnitsFliesOntoTheBedUnlessItIsHeldFallingOrCannotStick) {
    // One row puts the brick dx units to the right of the bed, applies setUp to it if there is
    // one, and says whether the sweep should take it.
    struct Case {
        const char* name;
        float dx;
        std::function<void(ZovObject*)> setUp;
        bool taken;
    };
    // The rows capture this variable by reference, and the loop assigns it anew after each Open.
    // The drag rows therefore reach the controller of the scene they run in.
    auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
    ASSERT_TRUE(collision);
    const Case cases[] = {
        {"exactly ten units", 10.0f, {}, true},
        {"just beyond", 10.05f, {}, false},
        {"dragged", 3, [&](ZovObject* o) { collision->SetDraggedObj(o); }, false},
        {"its parent dragged", 3, [&](ZovObject* o) { collision->SetDraggedObj(o->Parenting().Parent()); }, false},
        {"falling", 3,
         [&](ZovObject* o) {
             // From the bed at (-2, -2.5) this is 3 across and 3 up, about 4.2 units, well in
             // reach. Only the fall can keep the brick from being taken.
             o->node()->SetPosition({1, 0.5f, 0});
             auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity));
             ASSERT_TRUE(gravity && gravity->InitFall(o, {0, 0}, false));
         },
         false},
        {"in the character panel", 3, [](ZovObject* o) { o->IsInCharPanel = true; }, false},
        {"already trashed", 3, [](ZovObject* o) { o->Trashed = true; }, false},
        {"without a stickable", 3,
         [](ZovObject* o) { platform::Object::DestroyImmediate(o->node()->GetComponent<ZovStickable>()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh location for each row, since a row may leave the brick trashed, falling or
        // without its stickable.
        Open("ferla_outing_construction");
        booth = Get<ZovConstructionBoothController>("Booth");
        garbage = Get<ZovConstructionGarbageTruck>("GarbageTruck");
        collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
        HoldAtSweep();
        ZovRubbish* brick = Rubbish("foconsBrick");
        ZovObject* object = brick->Owner();
        // The row that drags the parent needs one: with a null parent it would drag nothing.
        ASSERT_TRUE(object->Parenting().Parent());
        // Same height as the bed, so dx is the whole distance: the brick lies at x 8 for ten units
        // and at 8.05 for the row just beyond.
        object->node()->SetPosition({-2 + c.dx, -2.5f, 0});
        // Rows with no setup hold an empty function, and calling that would throw.
        if (c.setUp) c.setUp(object);
        Run(1);
        collision->SetDraggedObj(nullptr);
        const auto& onTruck = garbage->RubbishOnTruck();
        // The newest piece is at the back. The empty check has to come first, as back() on an
        // empty list is undefined.
        const bool taken = !onTruck.empty() && onTruck.back().Get() == static_cast<IRubbish*>(brick);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(brick->IsTrashing(), c.taken);
        if (c.taken) {
            // The piece becomes a child of the bed at once and flies afterwards, so it follows the
            // truck while still in the air.
            EXPECT_EQ(object->node()->parent(), garbage->m_rubbishPlaceColliderPart->node());
            EXPECT_TRUE(brick->IsFlying());
            Run(30);
            EXPECT_FALSE(brick->IsFlying());
            EXPECT_LE(std::abs(object->node()->localPosition().x), 0.7f) << "within the bed's width";
        }
    }
}

TEST_F(GarbageSweepTest, ARunTakesTheNearRubbishLeavesTheFarAndThrowsTheLoadAwayOnceBack) {
    ZovRubbish* brick = Rubbish("foconsBrick");
    ZovRubbish* plank = Rubbish("foconsPlank");
    ZovRubbish* can = Rubbish("foconsCan");
    // Weak handles taken before the run, because the objects may be destroyed during it and a
    // plain pointer could not tell.
    const platform::Ref<ZovObject> brickObj(brick->Owner()), plankObj(plank->Owner());
    Select(1);
    Press("LaunchButton");
    ASSERT_TRUE(RunUntil([&] { return !garbage->IsBusy(); }));
    Run(2);
    // Thrown away means either already destroyed or still there but marked, so both are accepted.
    EXPECT_TRUE(!brickObj.Get() || brickObj->Trashed);
    EXPECT_TRUE(!plankObj.Get() || plankObj->Trashed);
    ASSERT_TRUE(can->Owner());
    EXPECT_FALSE(can->Owner()->Trashed) << "it lay more than 10 units from the bed all the way";
    EXPECT_FALSE(can->IsTrashing());
    EXPECT_TRUE(garbage->RubbishOnTruck().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(GarbageSweepTest, RubbishSavedOnItsWayOutIsThrownAwayWhenItLoads) {
    // Left while the brick rides on the truck: it is gone on the next visit, the can is not.
    Select(1);
    Press("LaunchButton");
    ASSERT_TRUE(RunUntil([&] { return Rubbish("foconsBrick")->IsTrashing(); }));
    Run(30);
    // Saves and reloads the location while the brick is on the truck but not yet thrown away; the
    // pointers from before are no longer usable.
    Revisit("ferla_outing_construction");
    Run(5);
    ZovRubbish* gone = Rubbish("foconsBrick");
    EXPECT_TRUE(!gone || gone->Owner()->Trashed);
    ASSERT_TRUE(Rubbish("foconsCan"));
    EXPECT_FALSE(Rubbish("foconsCan")->Owner()->Trashed);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

    ZovRubbish* brick = Rubbish("foconsPlank");
    // The same rule on the reader alone: a saved 1 trashes the object on loading and does not
    // resume the trashing state, while a saved 0 leaves it as it was.
    brick->ComponentJsonRead(R"({"m_isTrashing":1})", nullptr);
    EXPECT_TRUE(brick->Owner()->Trashed);
    EXPECT_FALSE(brick->IsTrashing());
    ZovRubbish* can = Rubbish("foconsCan");
    can->ComponentJsonRead(R"({"m_isTrashing":0})", nullptr);
    EXPECT_FALSE(can->Owner()->Trashed);
}

TEST_F(ConstructionSiteTest, ThePulleyTruckTakesItsButtonsInOrderAndLowersTheWallPanels) {
    Node* cargo = Prop("PulleyTruck/Parts/Arm/Cargo");
    Node* panel1 = Prop("WallPanel1");
    Node* panel2 = Prop("WallPanel2");
    ASSERT_TRUE(cargo && panel1 && panel2);
    EXPECT_FALSE(panel1->activeSelf());
    Select(2);
    Press("LaunchButton");
    ASSERT_TRUE(RunUntil([&] { return pulley->UpButtonEnabled(); }));
    EXPECT_TRUE(pulley->FacingLeft());
    // Fails only if the barrier is up and not coming down; a closed bar or one still closing both
    // pass.
    EXPECT_FALSE(booth->BarrierIsOpen() && !booth->Tweener()->IsTweenPlaying("tw_barrier_close"));

    TapAt(Prop("PulleyTruck/DownButton"));
    EXPECT_TRUE(pulley->UpButtonEnabled()) << "down before up does nothing";
    EXPECT_EQ(Sounding("machine_move"), 0);

    TapAt(Prop("PulleyTruck/UpButton"));
    EXPECT_FALSE(pulley->UpButtonEnabled());
    EXPECT_EQ(Sounding("machine_move"), 1);
    // The light fades out with the press, showing that this button is used up for the run.
    EXPECT_FLOAT_EQ(Prop("PulleyTruck/Parts/UpLight")->GetComponent<platform::SpriteRenderer>()->color().a, 0.0f);
    TapAt(Prop("PulleyTruck/UpButton"));
    EXPECT_TRUE(pulley->Tweener()->IsTweenPlaying("tw_tapup")) << "a second up press is not taken";
    ASSERT_TRUE(RunUntil([&] { return pulley->DownButtonEnabled(); }));

    TapAt(Prop("PulleyTruck/DownButton"));
    EXPECT_FALSE(pulley->DownButtonEnabled());
    // The same press shows the panels and hides the cargo on the arm, so the load seems to pass
    // from truck to wall.
    EXPECT_TRUE(panel1->activeSelf() && panel2->activeSelf());
    EXPECT_EQ(panel1->GetComponent<ZovSprayable>()->SpriteIndex(), 1) << "the default variant";
    EXPECT_FALSE(cargo->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !pulley->IsBusy(); }));
    // The cargo is back once the run is over, ready for the next one.
    EXPECT_TRUE(cargo->activeSelf());
    EXPECT_FALSE(pulley->FacingLeft());
    EXPECT_TRUE(booth->Tweener()->IsTweenPlaying("tw_enable"));

    // The panels stay up on the next visit.
    Revisit("ferla_outing_construction");
    // Looked up again, since panel1 pointed into the scene before the revisit.
    EXPECT_TRUE(Prop("WallPanel1")->activeSelf());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(ConstructionSiteTest, EachTapPoursOneLumpUntilThePoolIsEmpty) {
    auto* truck = Get<ZovCementTruck>("CementTruck");
    ASSERT_TRUE(truck);
    ASSERT_EQ(truck->LumpsLeft(), 4u);
    Node* place = Prop("CementTruck/CementSurfaceCol");
    // For the first pour the pool reads 4 while the truck mixes and 3 when it is done: the lump
    // leaves the pool during the run, not at the tap. The last pour ends at 0.
    for (int poured = 1; poured <= 4; ++poured) {
        SCOPED_TRACE(poured);
        TapAt(Prop("CementTruck/TapArea"));
        EXPECT_TRUE(truck->IsBusy());
        EXPECT_EQ(Sounding("washing_machine"), 1);
        TapAt(Prop("CementTruck/TapArea"));
        EXPECT_EQ(truck->LumpsLeft(), 5u - poured) << "a tap while it mixes is not a second pour";
        ASSERT_TRUE(RunUntil([&] { return !truck->IsBusy(); }));
        EXPECT_EQ(truck->LumpsLeft(), 4u - poured);
        // Poured lumps stay on the surface, so the count there grows as the pool shrinks.
        EXPECT_EQ(place->GetComponentsInChildren<ZovCement>().size(), static_cast<size_t>(poured));
    }
    TapAt(Prop("CementTruck/TapArea"));
    EXPECT_FALSE(truck->IsBusy()) << "nothing left to pour";

    ZovCement* lump = place->GetComponentsInChildren<ZovCement>().front();
    // The lump may be destroyed within the frames that follow, so it is watched through a weak
    // handle.
    const platform::Ref<ZovObject> lumpObj(lump->Owner());
    lump->Trashing();
    Run(60);
    EXPECT_TRUE(!lumpObj.Get() || lumpObj->Trashed);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
