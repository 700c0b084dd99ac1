// The bus stop played by touch: a tapped car crosses the street, a motorbike waits at the
// crossing while people walk and drives on when they are over, and the called bus stops with its
// door open and drives on. On the farm, the truck drives off and comes back.
#include <gtest/gtest.h>

#include "props/general/doors/zov_door.h"
#include "props/general/zov_pedestrian_traffic_light.h"
#include "props/rides/zov_bus_call.h"
#include "props/rides/zov_bus_move_right.h"
#include "props/rides/zov_farm_truck.h"
#include "props/rides/zov_vechicles_move_right_left.h"
#include "tests/props/rides/rides_location.h"

namespace {

using rides_testing::RidesLocationTest;

// Taps vehicles and buttons in two outing locations and follows each ride to its end by polling
// its state and position. The fixture adds nothing to its base, so each test opens the location it
// needs. Waits have a frame limit, at 60 frames a second, so a ride that never finishes fails the
// test instead of hanging it. Sounds are checked by clip name, which also shows that a vehicle
// does not borrow another one's noise.
class BusStopLocationTest : public RidesLocationTest {};

TEST_F(BusStopLocationTest, ATappedCarCrossesTheStreetAndWaitsAtTheFarSide) {
    Open("ferla_outing_busstop");
    auto* car = Get<ZovVechiclesMoveRightLeft>("RedCar");
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->Moving());
    TapAt(Prop("RedCar/StartVehicles"));
    EXPECT_TRUE(car->Moving());
    EXPECT_EQ(Sounding("car"), 1);
    ASSERT_TRUE(RunUntil([&] { return !car->Moving(); }, 300));
    EXPECT_FLOAT_EQ(Prop("RedCar")->localPosition().x, 11);
    EXPECT_EQ(Sounding("car"), 0);
    // The direction flips on arrival, so the next tap starts the return trip from this side.
    EXPECT_FALSE(car->m_moveRight) << "it will come back to the left when tapped again";
}

TEST_F(BusStopLocationTest, AMotorbikeWaitsAtTheCrossingWhilePeopleWalkAndDrivesOnAfter) {
    Open("ferla_outing_busstop");
    auto* light = Get<ZovPedestrianTrafficLight>("PedestrianLight");
    auto* bike = Get<ZovVechiclesMoveRightLeft>("Motorbike");
    ASSERT_TRUE(light && bike);
    // The light is set to walk before the bike starts; the other way round, the bike could be past
    // the crossing before it had a reason to stop.
    TapAt(Prop("PedestrianLight/TapArea"));
    ASSERT_TRUE(light->m_isWalk);
    TapAt(Prop("Motorbike/StartVehicles"));
    EXPECT_TRUE(bike->Moving());
    EXPECT_EQ(Sounding("motorbike"), 1);
    EXPECT_EQ(Sounding("bus") + Sounding("car"), 0);
    ASSERT_TRUE(RunUntil([&] { return bike->IsTrafficLightStop(); }, 120));
    // Compared in world coordinates, since the bike and the stop mark have different parents. The
    // bike comes from the left, so a smaller x means it halted short of the mark.
    const float held = Prop("Motorbike")->position().x;
    EXPECT_LT(held, Prop("PedestrianLight/CarStop")->position().x);
    Run(60);
    EXPECT_FLOAT_EQ(Prop("Motorbike")->position().x, held);
    // The walk phase has seven seconds to end; the two frames after it give the bike time to
    // notice and move.
    ASSERT_TRUE(RunUntil([&] { return !light->m_isWalk; }, 7 * 60));
    Run(2);
    EXPECT_GT(Prop("Motorbike")->position().x, held);
    ASSERT_TRUE(RunUntil([&] { return !bike->Moving(); }, 300));
    EXPECT_FLOAT_EQ(Prop("Motorbike")->localPosition().x, 11);
}

TEST_F(BusStopLocationTest, TheCarriageSetsOffToTheClopOfHoovesNeverAnEngine) {
    Open("ferla_outing_busstop");
    auto* carriage = Get<ZovVechiclesMoveRightLeft>("HorseCarriage");
    ASSERT_TRUE(carriage);
    TapAt(Prop("HorseCarriage/StartVehicles"));
    EXPECT_TRUE(carriage->Moving());
    EXPECT_EQ(Sounding("handle_move"), 1);
    EXPECT_EQ(Sounding("car"), 0);
}

TEST_F(BusStopLocationTest, TheCalledBusStopsWithItsDoorOpenThenDrivesOnAndWaitsForTheNextCall) {
    Open("ferla_outing_busstop");
    auto* bus = Get<ZovBusMoveRight>("CityBus");
    auto* call = Get<ZovBusCall>("BusStop");
    // The door sits on the same node as the bus, so one prop yields both components.
    auto* door = Get<ZovDoor>("CityBus");
    ASSERT_TRUE(bus && call && door);
    EXPECT_FALSE(door->m_doorDatas[0].m_isOpen);
    TapAt(Prop("BusStop/Button"));
    EXPECT_TRUE(call->IsBusy());
    EXPECT_TRUE(bus->Moving());
    ASSERT_TRUE(RunUntil([&] { return bus->AtBusStop(); }, 300));
    EXPECT_TRUE(door->m_doorDatas[0].m_isOpen);
    // Half a second later the bus must still be standing, which shows a real stop and not a brief
    // pause in passing.
    Run(30);
    EXPECT_FALSE(bus->Moving());
    TapAt(Prop("BusStop/Button"));  // busy: the bus is not called twice
    ASSERT_TRUE(RunUntil([&] { return bus->Moving(); }, 300));
    EXPECT_FALSE(door->m_doorDatas[0].m_isOpen) << "shut before it drives on";
    ASSERT_TRUE(RunUntil([&] { return !call->IsBusy(); }, 300));
    // The bus ends on the left at -11 although it drives to the right, so it has been put back for
    // the next call. Standing still there also shows that the second tap did not queue another
    // trip.
    EXPECT_FLOAT_EQ(Prop("CityBus")->localPosition().x, -11);
    EXPECT_FALSE(bus->Moving());
}

TEST_F(BusStopLocationTest, TheFarmTruckDrivesOffAndComesBackToItsPlace) {
    Open("ferla_outing_farm1");
    auto* truck = Get<ZovFarmTruck>("fofrm1FarmTruck");
    ASSERT_TRUE(truck);
    const float home = Prop("fofrm1FarmTruck")->localPosition().x;
    TapAt(Prop("fofrm1FarmTruck/TapArea"));
    EXPECT_TRUE(truck->IsBusy());
    EXPECT_EQ(Sounding("truck"), 1);
    // Waiting until the truck is past 11 comes first, as the check against `home` would also pass
    // for a truck that had never left.
    ASSERT_TRUE(RunUntil([&] { return Prop("fofrm1FarmTruck")->localPosition().x > 11; }, 300));
    ASSERT_TRUE(RunUntil([&] { return !truck->IsBusy(); }, 600));
    EXPECT_NEAR(Prop("fofrm1FarmTruck")->localPosition().x, home, 1e-3);
    EXPECT_EQ(Sounding("truck"), 0);
}

}  // namespace
