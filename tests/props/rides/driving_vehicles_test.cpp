// Street vehicles through a play scene: start sounds, acceleration, facing and wheels, the
// pedestrian light's hold, each kind's borders, the starter, the bus and its call button, and the
// farm truck's drive off and back.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/general/doors/zov_door.h"
#include "props/general/zov_pedestrian_traffic_light.h"
#include "props/rides/zov_bus_call.h"
#include "props/rides/zov_bus_move_right.h"
#include "props/rides/zov_farm_truck.h"
#include "props/rides/zov_vechicles_move_right_left.h"
#include "props/rides/zov_vehicles_move.h"
#include "props/rides/zov_vehicles_move_once.h"
#include "props/rides/zov_vehicles_mover.h"
#include "tests/props/general/props_scene.h"

namespace {

using platform::Node;

// Six decimals with a point, as in 0.500000, which JSON accepts as a number.
std::string F(float v) { return std::to_string(v); }
// Builds a node with a trigger box centred on x and one unit high. Extra components go in through
// more, which must bring its own leading comma. With x 0 and width 0.5 the box spans -0.25 to
// 0.25.
std::string Box(const std::string& name, float x, float w, const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + F(x) + R"(, 0, 0], "components": [{"type": "BoxCollider2D", "size": [)" +
           F(w) + R"(, 1], "isTrigger": true})" + more + "]}";
}
// A vehicle object named `name` at x with the vehicle component `type` and its extra fields.
std::string Vehicle(const std::string& name, float x, const std::string& type, const std::string& fields,
                    const std::string& more = "", const std::string& children = "") {
    // The commas differ by argument: fields and children are given without a leading one, more
    // with it, since more follows directly after the vehicle component. The wheel and the
    // StartVehicles box are always there, and the default position is the same x the node is
    // placed at.
    return R"({"name": ")" + name + R"(", "pos": [)" + F(x) + R"(, 0, 0], "components": [{"type": "ZovObject"},
        {"type": ")" + type + R"(", "m_defaultPos": [)" + F(x) + R"(, 0], "m_wheel": [{"ref": "Wheel"}])" +
           (fields.empty() ? "" : ", " + fields) + "}" + more + R"(], "children": [{"name": "Wheel"},)" +
           Box("StartVehicles", 0, 0.5f) + (children.empty() ? "" : "," + children) + "]}";
}
// Goes in as the more argument of Vehicle, hence the leading comma. The type must be the one the
// vehicle was built with, because the reference looks for that component on the same object. The
// flags must not be empty, or a comma would be left dangling.
std::string Mover(const std::string& type, const std::string& flags) {
    return R"(, {"type": "ZovVehiclesMover", "m_vehicleMove": {"ref": ".", "component": ")" + type + R"("}, )" + flags + "}";
}
// Several vehicles are passed as references joined by commas. The stop box is centred on 2.5 and
// one unit wide, and the light tests measure against its edges.
std::string Light(const std::string& vehicles) {
    return R"({"name": "Light", "components": [{"type": "ZovObject"}, {"type": "ZovPedestrianTrafficLight",
        "m_carStop": {"ref": "CarStop", "component": "BoxCollider2D"}, "m_vehicles": [)" + vehicles + R"(]}],
        "children": [)" + Box("CarStop", 2.5f, 1) + "]}";
}
// An absolute path, so the reference works from any object in the scene, unlike the plain child
// names used within one object.
std::string VRef(const std::string& obj, const std::string& type) {
    return R"({"ref": "/Content/)" + obj + R"(", "component": ")" + type + R"("})";
}
// A scale tween that only has to last a known time under a given id. Minimum and maximum are
// equal, which leaves no random spread, so tests can count frames: 0.5 seconds are 30 frames.
std::string Pulse(const std::string& id, float seconds) {
    return R"(, {"type": "TweenScale", "m_tweenData": {"m_id": ")" + id + R"("}, "m_type": "Transform",
        "m_scaleData": [{"m_scale": [1, 1.1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
          "m_timeData": {"m_duration": {"m_min": )" + F(seconds) + R"(, "m_max": )" + F(seconds) + "}}}}]}";
}

// How often the switch heard a vehicle reach its end.
size_t ReachedEnd() {
    // Counts since Load cleared the journal and over all vehicles together, so tests compare it
    // with what was there before. Picking one receiver keeps an event heard by several from
    // counting more than once.
    size_t n = 0;
    for (const auto& h : play_testing::EventLog::Journal())
        if (h.eventId == "ev_on_reach_end" && h.receiver == "Switch") ++n;
    return n;
}

// Builds small scenes out of the JSON pieces above and steps them at 60 frames a second, so that
// distances follow from speed divided by 60.
class VehiclesTest : public props_testing::PropsSceneTest {
protected:
    void Load(const std::string& content) {
        // The sounds are named before the scene loads, and the journal is emptied after it, so
        // events raised during loading do not reach the counts.
        SoundsForLoad({"car", "bus", "handle_move", "motorbike", "santa_bell", "cute_button", "truck", "door_open",
                       "door_close", "pedestrian_start", "pedestrian_loop"});
        ASSERT_TRUE(LoadWithSwitch(content));
        play_testing::EventLog::Journal().clear();
    }
    platform::Collider2D* Area(const std::string& path) { return Get<platform::BoxCollider2D>(path); }
    // Position relative to Content, the space the borders and stop positions of these scenes are
    // written in.
    float X(const std::string& name) { return Find("Content")->Find(name)->localPosition().x; }
};

TEST_F(VehiclesTest, EachNameStartsItsOwnSound) {
    // A row ties an object name to the clip it should start and to whether that clip is played at
    // a position in the scene.
    struct Case {
        const char* name;
        const char* clip;  // null: no sound
        bool positioned;
    };
    const Case cases[] = {{"HorseCarriage", "handle_move", false}, {"RedCar", "car", true}, {"SchoolBus", "bus", true},
                          {"Motorbike", "motorbike", false},         {"SantaSled", "santa_bell", false}, {"Tractor", nullptr, false}};
    std::string content;
    for (const Case& c : cases) content += std::string(content.empty() ? "" : ",") + Vehicle(c.name, 0, "ZovVehiclesMove", "");
    Load(content);
    for (const Case& c : cases) {
        // Silences what the previous vehicle may have left playing, so the counts belong to this
        // one.
        Sfx()->StopAllAudio();
        auto* v = Get<ZovVehiclesMove>(c.name);
        v->StartMove();
        Step(1);
        EXPECT_TRUE(v->Moving()) << c.name;
        for (const char* clip : {"handle_move", "car", "bus", "motorbike", "santa_bell"}) {
            // The null check comes first because a string cannot be compared with a null pointer.
            const bool expected = c.clip && std::string(clip) == c.clip;
            // Adding both ways of playing catches a clip that sounds twice or in the wrong mode;
            // the check below then settles which mode it was.
            EXPECT_EQ(Sounding(clip, c.positioned) + Sounding(clip, !c.positioned), expected ? 1 : 0) << c.name << " " << clip;
            if (expected) {
                EXPECT_EQ(Sounding(clip, c.positioned), 1) << c.name;
            }
        }
        v->Stop();
        Step(1);
        EXPECT_EQ(Sounding("car", true) + Sounding("bus", true), 0) << "looping sounds end with the stop: " << c.name;
    }
}

// Traces the speed frame by frame: start at 10, one more per frame, held at 25.
TEST_F(VehiclesTest, SpeedGrowsOnePerFrameToTheTopAndTheVehicleFacesItsWayAndTurnsItsWheels) {
    Load(Vehicle("Van", 0, "ZovVehiclesMove", ""));
    auto* v = Get<ZovVehiclesMove>("Van");
    Node* van = Find("Content")->Find("Van");
    Node* wheel = van->Find("Wheel");
    v->StartMove();
    Step(1);
    // The first step uses the speed from before the increase.
    EXPECT_NEAR(X("Van"), 10.0f / 60, 1e-4);
    EXPECT_FLOAT_EQ(v->Speed(), 11);
    // The wheel turns 50 degrees per unit driven, backwards when going right: 10/60 of a unit
    // gives about -8.33 degrees, which reads as 351.67 because angles are kept from 0 to 360.
    EXPECT_NEAR(wheel->localEulerAngles().z, 360 - 10.0f / 60 * 50, 1e-2);
    Step(13);
    // One frame has taken the speed to 11, and thirteen more make 24.
    EXPECT_FLOAT_EQ(v->Speed(), 24);
    Step(1);
    EXPECT_FLOAT_EQ(v->Speed(), 25);
    Step(5);
    // Five further frames do not raise it, so 25 is the top.
    EXPECT_FLOAT_EQ(v->Speed(), 25);
    float before = X("Van");
    Step(1);
    EXPECT_NEAR(X("Van") - before, 25.0f / 60, 1e-4);
    EXPECT_EQ(van->localScale().x, 1);

    // Turning round takes nothing but this flag. The next frame flips the scale and drives left at
    // full speed, without slowing down first.
    v->m_moveRight = false;
    before = X("Van");
    Step(1);
    EXPECT_EQ(van->localScale().x, -1);
    EXPECT_NEAR(X("Van") - before, -25.0f / 60, 1e-4);
    v->StopMove();
    EXPECT_FALSE(v->Moving());
    EXPECT_FLOAT_EQ(v->Speed(), 25) << "StopMove keeps the speed";
    // Stop also puts the speed back to 10, so a later start accelerates from the beginning again,
    // whereas StopMove lets it go on where it was.
    v->Stop();
    EXPECT_FLOAT_EQ(v->Speed(), 10);
}

TEST_F(VehiclesTest, TheLightHoldsAVehicleInFrontOfItsStopBoxInBothDirectionsUntilWalkingEnds) {
    // The stop box spans x 2..3: driving right the front waits in (2, 2.5), driving left in (2.5, 3).
    for (const bool right : {true, false}) {
        // Starts one unit outside the box on the side it comes from: at 1 going right, at 4 going
        // left.
        Load(Vehicle("Car", right ? 1.0f : 4.0f, "ZovVechiclesMoveRightLeft",
                     R"("m_leftBorder": -6, "m_rightBorder": 6, "m_moveRight": )" + std::string(right ? "true" : "false"),
                     Mover("ZovVechiclesMoveRightLeft", R"("m_canTapToStop": true)")) +
             "," + Light(VRef("Car", "ZovVechiclesMoveRightLeft")));
        auto* car = Get<ZovVehiclesMove>("Car");
        auto* light = Get<ZovPedestrianTrafficLight>("Light");
        // The car's own data names no light. The link comes from the light's list of vehicles, so
        // a vehicle left out of that list would not have it.
        ASSERT_EQ(car->m_pedestrianTrafficLight.Get(), light);
        light->SetWalk();
        car->StartMove();
        // Bounded at two seconds, so a car that is never held fails the assertion below instead of
        // hanging the test.
        for (int i = 0; i < 120 && !car->IsTrafficLightStop(); ++i) Step(1);
        ASSERT_TRUE(car->IsTrafficLightStop()) << right;
        const float held = X("Car");
        if (right) {
            EXPECT_GT(held, 2);
            EXPECT_LT(held, 2.5f);
        } else {
            EXPECT_GT(held, 2.5f);
            EXPECT_LT(held, 3);
        }
        // Being held drops the speed to its starting value, so the car pulls away slowly
        // afterwards.
        EXPECT_FLOAT_EQ(car->Speed(), 10);
        Step(30);
        EXPECT_FLOAT_EQ(X("Car"), held);
        // Held and stopped are separate states: the car still counts as moving and needs no new
        // start when the light changes.
        EXPECT_TRUE(car->Moving());

        // A tap on the held car cuts its sound, and it stays held and moving.
        EXPECT_EQ(Sounding("car", true), 1);
        Get<ZovVehiclesMover>("Car")->OnTap(Area("Car/StartVehicles"));
        Step(1);
        EXPECT_EQ(Sounding("car", true), 0);
        EXPECT_TRUE(car->Moving());
        EXPECT_TRUE(car->IsTrafficLightStop());

        // The hold is released inside this call, before a frame has passed.
        light->StopWalk();
        EXPECT_FALSE(car->IsTrafficLightStop());
        Step(1);
        EXPECT_NEAR(X("Car") - held, (right ? 10.0f : -10.0f) / 60, 1e-4) << "on at speed 10 the frame after";
        Step(1);
        // Two frames at speeds 10 and 11 add up to 21/60, which is 0.35 units.
        EXPECT_NEAR(X("Car") - held, (right ? 21.0f : -21.0f) / 60, 1e-4);
    }
}

TEST_F(VehiclesTest, TheStarterStartsOnATapOrARiderAndATapStopsAMovingVehicleOnlyWhenAllowed) {
    // Three vehicles that differ in their starter flags: one that a tap may stop, one that it may
    // not, and one that starts by itself.
    Load(Vehicle("Car", 0, "ZovVechiclesMoveRightLeft", R"("m_leftBorder": -6, "m_rightBorder": 6)",
                 Mover("ZovVechiclesMoveRightLeft", R"("m_canTapToStop": true)")) + "," +
         Vehicle("Cab", 0, "ZovVechiclesMoveRightLeft", R"("m_leftBorder": -6, "m_rightBorder": 6)",
                 Mover("ZovVechiclesMoveRightLeft", R"("m_canTapToStop": false)"), Box("Roof", 0, 0.5f)) + "," +
         Vehicle("Bike", 0, "ZovVechiclesMoveRightLeft", R"("m_leftBorder": -6, "m_rightBorder": 6)",
                 Mover("ZovVechiclesMoveRightLeft", R"("m_moveOnStart": true)")));
    auto* car = Get<ZovVehiclesMove>("Car");
    EXPECT_TRUE(Get<ZovVehiclesMove>("Bike")->Moving()) << "moves on start";
    EXPECT_FALSE(car->Moving());
    auto* starter = Get<ZovVehiclesMover>("Car");
    starter->OnTap(Area("Cab/Roof"));
    EXPECT_FALSE(car->Moving()) << "only a StartVehicles area starts it";
    starter->OnTap(Area("Car/StartVehicles"));
    EXPECT_TRUE(car->Moving());
    // Five frames raise the speed from 10 to 15, a value that a reset would visibly change.
    Step(5);
    starter->OnTap(Area("Car/StartVehicles"));
    EXPECT_FALSE(car->Moving());
    EXPECT_FLOAT_EQ(car->Speed(), 15) << "the tap keeps its speed";

    auto* cab = Get<ZovVehiclesMove>("Cab");
    Get<ZovVehiclesMover>("Cab")->OnTap(Area("Cab/StartVehicles"));
    // The first tap starts the cab; the second is the one that must have no effect.
    Get<ZovVehiclesMover>("Cab")->OnTap(Area("Cab/StartVehicles"));
    EXPECT_TRUE(cab->Moving()) << "no tap-to-stop";
}

TEST_F(VehiclesTest, ARightLeftVehicleWaitsAtTheRightAndComesRoundFromTheLeftWithItsOwnSound) {
    Load(Vehicle("HorseCarriage", 5.5f, "ZovVechiclesMoveRightLeft", R"("m_leftBorder": -6, "m_rightBorder": 6, "m_reShowDelay": 0)") +
         "," + Vehicle("BlueCar", -5.5f, "ZovVechiclesMoveRightLeft",
                       R"("m_leftBorder": -6, "m_rightBorder": 6, "m_reShowDelay": 1, "m_moveRight": false)"));
    // Just inside the left border, so that a single frame of 10/60 carries it to about -6.07 and
    // over the edge.
    Find("Content")->Find("BlueCar")->SetLocalPosition({-5.9f, 0, 0});
    auto* carriage = Get<ZovVehiclesMove>("HorseCarriage");
    Node* node = Find("Content")->Find("HorseCarriage");
    carriage->StartMove();
    // From 5.5 the steps of 10, 11 and 12 sixtieths lead to 6.05 in the third frame, after which
    // the carriage is set back onto the border itself.
    for (int i = 0; i < 60 && carriage->Moving(); ++i) Step(1);
    EXPECT_FALSE(carriage->Moving());
    EXPECT_FLOAT_EQ(X("HorseCarriage"), 6);
    // The direction is already turned for the way back, though the carriage does not leave until
    // it is started again.
    EXPECT_FALSE(carriage->m_moveRight);
    Step(10);
    EXPECT_FLOAT_EQ(X("HorseCarriage"), 6) << "waits to be started again";

    // Back left: delay 0 brings it round in the very frame it passed the left border.
    node->SetLocalPosition({-5.9f, 0, 0});
    Sfx()->StopAllAudio();
    carriage->StartMove();
    Step(1);
    // Still mirrored although it is about to drive right: the scale was set for this frame's move,
    // before the border was reached, and turns with the next one.
    EXPECT_EQ(node->localScale().x, -1);
    EXPECT_FLOAT_EQ(X("HorseCarriage"), -6);
    EXPECT_TRUE(carriage->Moving());
    EXPECT_TRUE(carriage->m_moveRight);
    EXPECT_EQ(Sounding("car", true), 0) << "a carriage never sounds like a car";
    EXPECT_EQ(Sounding("handle_move"), 2) << "once to leave, once to come back";
    Step(1);
    EXPECT_EQ(node->localScale().x, 1);
    // A step of 10/60 shows that coming round also reset the speed.
    EXPECT_NEAR(X("HorseCarriage"), -6 + 10.0f / 60, 1e-4);

    auto* car = Get<ZovVehiclesMove>("BlueCar");
    car->StartMove();
    Step(1);
    // With a delay the vehicle waits at the border instead of setting off again in the same frame.
    EXPECT_FLOAT_EQ(X("BlueCar"), -6);
    EXPECT_FALSE(car->Moving());
    EXPECT_TRUE(car->IsWaitingToReShow());
    // One second is 60 frames. Checking after 58 and again after 61 brackets the restart while
    // leaving room for a frame of rounding.
    Step(58);
    EXPECT_FALSE(car->Moving());
    Step(3);
    EXPECT_TRUE(car->Moving());
    EXPECT_EQ(Sounding("car", true), 1);
}

TEST_F(VehiclesTest, AOnceVehicleLeavesOnTheRightAndParksAtItsInitialXComingBackFromTheLeft) {
    Load(Vehicle("Sled", 2, "ZovVehiclesMoveOnce", R"("m_leftBorder": -6, "m_rightBorder": 4, "m_reShowDelay": 0.5)") + "," +
         Vehicle("Balloon", 2, "ZovVehiclesMoveOnce", R"("m_leftBorder": -6, "m_rightBorder": 4, "m_neverStop": true)"));
    auto* sled = Get<ZovVehiclesMoveOnce>("Sled");
    sled->StartMove();
    for (int i = 0; i < 120 && sled->Moving(); ++i) Step(1);
    // Unlike the right-left kind, this one is not set back onto the right border; it stays where
    // its last step took it.
    EXPECT_GT(X("Sled"), 4);
    EXPECT_TRUE(sled->IsWaitingToReShow());
    EXPECT_EQ(ReachedEnd(), 1u);
    // Half a second is 30 frames, and one more lets it set off.
    Step(31);
    EXPECT_TRUE(sled->Moving());
    EXPECT_TRUE(sled->IsReshow());
    EXPECT_LT(X("Sled"), -5);
    for (int i = 0; i < 600 && sled->Moving(); ++i) Step(1);
    // Exactly 2, although its steps would hardly land there: on the way back it is placed on its
    // starting x as it reaches it.
    EXPECT_FLOAT_EQ(X("Sled"), 2) << "parks where it started";
    EXPECT_FALSE(sled->IsReshow());
    EXPECT_FLOAT_EQ(sled->Speed(), 10);

    auto* balloon = Get<ZovVehiclesMoveOnce>("Balloon");
    balloon->StartMove();
    // The sled has already added one event to the shared count, so the balloon's own arrival is
    // the second.
    for (int i = 0; i < 60 && ReachedEnd() == 1; ++i) Step(1);
    ASSERT_EQ(ReachedEnd(), 2u);
    EXPECT_FLOAT_EQ(X("Balloon"), -6) << "delay 0: back at the left in the same frame";
    EXPECT_TRUE(balloon->Moving());
    EXPECT_FALSE(balloon->IsReshow());
    // The balloon keeps its speed when it comes round. Starting over from 10, it would cover 6.75
    // units in 21 frames and be at 0.75; with the speed it had, it gets to about 2.4.
    Step(21);
    EXPECT_GT(X("Balloon"), 2) << "a never-stopping one drives past its start";
}

// A complete bus scene: the bus at the left border with a door it controls, a call button whose
// two pulses last 0.3 seconds, and a light that refers to the bus and is referred to by it. There
// is no starter, so the bus moves only when called or started directly.
std::string Bus() {
    return Vehicle("CityBus", -6, "ZovBusMoveRight",
                   R"("m_leftBorder": -6, "m_rightBorder": 6, "m_reShowDelay": 0, "m_busStopXPosition": 0.6,
                      "m_busStopDelayTime": 2, "m_door": {"ref": ".", "component": "ZovDoor"},
                      "m_trafficLights": [{"ref": "/Content/Light", "component": "ZovPedestrianTrafficLight"}])",
                   R"(, {"type": "ZovDoor", "m_isControlledViaOtherScript": true, "m_openSfx": "door_open",
                      "m_closeSfx": "door_close", "m_doorDatas": [{"m_doorObject": [{"ref": "Leaf"}], "m_isOpen": true}]})",
                   R"({"name": "Leaf"})") +
           R"(, {"name": "Call", "components": [{"type": "ZovObject"}, {"type": "ZovBusCall",
                "m_tapArea": {"ref": "Button", "component": "ZovTapArea"},
                "m_busMoveRight": {"ref": "/Content/CityBus", "component": "ZovBusMoveRight"}}], "children": [{"name": "Button",
                "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}, {"type": "ZovTapArea"})" +
           Pulse("tw_idle", 0.3f) + Pulse("tw_stop", 0.3f) + "]}]}," + Light(VRef("CityBus", "ZovBusMoveRight"));
}

TEST_F(VehiclesTest, TheCalledBusStopsOnceWithItsDoorOpenAndWaitsAtTheLeftForTheNextCall) {
    Load(Bus());
    auto* bus = Get<ZovBusMoveRight>("CityBus");
    auto* call = Get<ZovBusCall>("Call");
    auto* door = Get<ZovDoor>("CityBus");
    // The door is authored open, so finding it shut means it was closed while the scene started.
    EXPECT_FALSE(door->m_doorDatas[0].m_isOpen) << "shut at the start";
    EXPECT_FALSE(bus->Moving());
    call->OnTap(Area("Call/Button"));
    EXPECT_TRUE(call->IsBusy());
    EXPECT_TRUE(bus->Moving());
    Step(1);
    EXPECT_EQ(Sounding("cute_button"), 1);
    // A second press while the call is still running; the crossing below has to go on as if it had
    // not happened.
    call->OnTap(Area("Call/Button"));

    for (int i = 0; i < 120 && !bus->AtBusStop(); ++i) Step(1);
    ASSERT_TRUE(bus->AtBusStop());
    // The cast cuts towards zero, so an x between -1 and 1 passes. The bus moves in steps and need
    // not stand exactly at 0.6.
    EXPECT_EQ(static_cast<int>(X("CityBus")), 0);
    EXPECT_TRUE(door->m_doorDatas[0].m_isOpen);
    // Unlike a hold at the light, the bus stop really ends the movement, and the bus sets off
    // again by itself.
    EXPECT_FALSE(bus->Moving());
    // A 2 s stop at twice the pace: 1 s; the door shuts in its last 0.5 s of timer (0.25 s).
    Step(44);
    // The door should close when 1.5 of the 2 seconds have run. At twice the pace that is 0.75
    // seconds or 45 frames, so it is still open after 44 and shut after 46.
    EXPECT_TRUE(door->m_doorDatas[0].m_isOpen);
    Step(2);
    EXPECT_FALSE(door->m_doorDatas[0].m_isOpen);
    EXPECT_FALSE(bus->Moving());
    // Together 61 frames since the stop, just past the 60 that the whole wait takes.
    Step(15);
    EXPECT_TRUE(bus->Moving());
    EXPECT_TRUE(bus->HasStopInBusStop());
    // The bus has hardly left its stop, and only the flag set by the first stop keeps it from
    // halting there again.
    Step(3);
    EXPECT_FALSE(bus->AtBusStop()) << "one stop per crossing";

    for (int i = 0; i < 120 && call->IsBusy(); ++i) Step(1);
    EXPECT_FALSE(call->IsBusy()) << "back at the left, the button takes a call again";
    EXPECT_FLOAT_EQ(X("CityBus"), -6);
    EXPECT_FALSE(bus->Moving());
    // Cleared on arrival at the left, as otherwise the next crossing would pass the stop without
    // halting.
    EXPECT_FALSE(bus->HasStopInBusStop());
    call->OnTap(Area("Call/Button"));
    EXPECT_TRUE(bus->Moving());
    for (int i = 0; i < 120 && !bus->AtBusStop(); ++i) Step(1);
    EXPECT_TRUE(bus->AtBusStop()) << "stops again on the next crossing";
}

TEST_F(VehiclesTest, TheBusWaitsAtAWalkingLightOfItsList) {
    Load(Bus());
    auto* bus = Get<ZovBusMoveRight>("CityBus");
    // Placed beyond the usual stop and one unit before the light's box, so the light alone can
    // halt it.
    Find("Content")->Find("CityBus")->SetLocalPosition({1, 0, 0});
    bus->m_busStopXPosition = -3;  // behind it
    Get<ZovPedestrianTrafficLight>("Light")->SetWalk();
    bus->StartMove();
    for (int i = 0; i < 120 && !bus->IsTrafficLightStop(); ++i) Step(1);
    ASSERT_TRUE(bus->IsTrafficLightStop());
    // The same window as for a car going right: past the near edge of the box, short of its
    // middle.
    EXPECT_GT(X("CityBus"), 2);
    EXPECT_LT(X("CityBus"), 2.5f);
}

// A truck with short tweens of known length: 0.5 seconds out, 0.5 back and 0.2 to settle, or 30,
// 30 and 12 frames.
std::string Truck() {
    return R"({"name": "FarmTruck", "components": [{"type": "ZovObject"}, {"type": "ZovFarmTruck",
        "m_tapArea": {"ref": "Cab", "component": "ZovTapArea"}})" +
           Pulse("tw_idle", 0.1f) + Pulse("tw_go", 0.5f) + Pulse("tw_back", 0.5f) + Pulse("tw_normalize", 0.2f) +
           R"(],
        "children": [{"name": "Cab", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true},
          {"type": "ZovTapArea"}]}]})";
}

TEST_F(VehiclesTest, TheFarmTruckDrivesOffAndBackOnceATapAndIgnoresTapsWhileBusy) {
    Load(Truck());
    auto* truck = Get<ZovFarmTruck>("FarmTruck");
    truck->OnTap(Area("FarmTruck/Cab"));
    EXPECT_TRUE(truck->IsBusy());
    Step(1);
    EXPECT_EQ(Sounding("truck", true), 1);
    Step(20);
    // Frame 21, in the middle of tw_go. If this tap started the drive over, the arrival checked
    // below would come later.
    truck->OnTap(Area("FarmTruck/Cab"));  // busy: nothing
    EXPECT_EQ(ReachedEnd(), 0u);
    // Frame 36, past the 30 of tw_go.
    Step(15);
    ASSERT_EQ(ReachedEnd(), 1u) << "reached the end after tw_go";
    EXPECT_EQ(Sounding("truck", true), 1) << "the sound starts again for the way back";
    // Frame 68: the way out and back are over, but tw_normalize still runs, so the truck is quiet
    // and yet not ready for a tap.
    Step(32);
    EXPECT_EQ(Sounding("truck", true), 0) << "silent once back";
    EXPECT_TRUE(truck->IsBusy());
    // Frame 82, past the 72 that the three tweens take together.
    Step(14);
    EXPECT_FALSE(truck->IsBusy());
    // The end is reported once per trip, at the far side, and not again on coming home.
    EXPECT_EQ(ReachedEnd(), 1u);
    truck->OnTap(Area("FarmTruck/Cab"));
    EXPECT_TRUE(truck->IsBusy());
}

}  // namespace
