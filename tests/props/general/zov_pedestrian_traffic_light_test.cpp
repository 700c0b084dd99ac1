/*
 * Follows a pedestrian crossing from tap to end and checks its signs, its sounds and the cars it
 * controls. The fixture loads two cars beside a light that lists them, and a second light without
 * cars where a test needs one. A tap starts a walk of seven seconds, counted here in frames of a
 * sixtieth of a second. Its end returns the light to stop and clears the stop flag on the listed
 * cars.
 */
#include "props/general/zov_pedestrian_traffic_light.h"

#include <gtest/gtest.h>

#include <string>

#include "props/rides/zov_vehicles_move.h"
#include "tests/props/general/props_scene.h"

namespace {

class PedestrianLightTest : public props_testing::PropsSceneTest {
protected:
    // Lights named as given, each holding the two cars; the second light holds none.
    void Load(bool twoLights = false) {
        WithSounds({"pedestrian_start", "pedestrian_loop"});
        std::string content = R"({"name": "CarA", "components": [{"type": "ZovObject"}, {"type": "ZovVehiclesMove"}]},
            {"name": "CarB", "components": [{"type": "ZovObject"}, {"type": "ZovVehiclesMove"}]},)" + Light("Light", true);
        if (twoLights) content += ", " + Light("OtherLight", false);
        LoadWithSwitch(content);
    }
    static std::string Light(const std::string& name, bool withCars) {
        // The signs are children of the light and are named directly, while the cars are separate
        // objects and are given by paths from /Content.
        return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovPedestrianTrafficLight",
            "m_walk": {"ref": "Walk"}, "m_stop": {"ref": "Stop"}, "m_carStop": {"ref": "CarStop", "component": "BoxCollider2D"},
            "m_vehicles": [)" + (withCars ? R"({"ref": "/Content/CarA", "component": "ZovVehiclesMove"},
                           {"ref": "/Content/CarB", "component": "ZovVehiclesMove"})" : "") + R"(]}],
            "children": [{"name": "Walk"}, {"name": "Stop"}, {"name": "CarStop", "components": [{"type": "BoxCollider2D"}]}]})";
    }
    ZovPedestrianTrafficLight* Light(const char* name = "Light") { return Get<ZovPedestrianTrafficLight>(name); }
    ZovVehiclesMove* Car(const char* name) { return Get<ZovVehiclesMove>(name); }
    bool Shown(const std::string& path) { return Find("Content")->Find(path)->activeSelf(); }
    void HoldCars() {
        for (const char* car : {"CarA", "CarB"}) Car(car)->m_isTrafficLightStop = true;
    }
    // True if either car is held, so a false result proves that both are released.
    bool CarsHeld() { return Car("CarA")->m_isTrafficLightStop || Car("CarB")->m_isTrafficLightStop; }
};

TEST_F(PedestrianLightTest, TheLightStartsAtStopAndEveryListedCarKnowsIt) {
    Load();
    ZovPedestrianTrafficLight* light = Light();
    EXPECT_FALSE(light->IsWalking());
    EXPECT_FALSE(Shown("Light/Walk"));
    EXPECT_TRUE(Shown("Light/Stop"));
    for (const char* car : {"CarA", "CarB"}) {
        EXPECT_EQ(Car(car)->m_pedestrianTrafficLight.Get(), light) << car;
        EXPECT_FALSE(Car(car)->m_isTrafficLightStop);
    }
}

TEST_F(PedestrianLightTest, ASecondTapDoesNotStretchTheSevenSecondsAndTheEndReleasesTheCars) {
    Load();
    ZovPedestrianTrafficLight* light = Light();
    light->OnTap(nullptr);
    EXPECT_TRUE(light->IsWalking());
    EXPECT_TRUE(Shown("Light/Walk"));
    EXPECT_FALSE(Shown("Light/Stop"));
    EXPECT_EQ(Sounding("pedestrian_start", true), 1);
    EXPECT_EQ(Sounding("pedestrian_loop", true), 1);
    // The flags are set by hand, so that the end of the walk has something to clear.
    HoldCars();
    Step(180);  // 3 s
    light->OnTap(nullptr);
    EXPECT_EQ(Sounding("pedestrian_loop", true), 1) << "no second crossing";
    // 180 and 235 frames make 415, or 6.92 s; six more make 421, past the 420 of seven seconds.
    // Had the second tap restarted the time, the walk would have lasted to frame 600.
    Step(235);  // 6.92 s
    EXPECT_TRUE(light->IsWalking());
    EXPECT_TRUE(CarsHeld());
    Step(6);
    EXPECT_FALSE(light->IsWalking()) << "seven seconds from the first tap";
    EXPECT_FALSE(CarsHeld()) << "every car drives on";
    EXPECT_TRUE(Shown("Light/Stop"));
    EXPECT_EQ(Sounding("pedestrian_loop", true), 0);
}

TEST_F(PedestrianLightTest, OneLightEndingLeavesAnotherLightsCrossingSound) {
    Load(true);
    Light()->OnTap(nullptr);
    Step(240);
    Light("OtherLight")->OnTap(nullptr);
    ASSERT_EQ(Sounding("pedestrian_loop", true), 2);
    // The first light is now at 440 frames, past its 420, and the other at 200, so one loop sound
    // must remain.
    Step(200);
    EXPECT_FALSE(Light()->IsWalking());
    EXPECT_TRUE(Light("OtherLight")->IsWalking());
    EXPECT_EQ(Sounding("pedestrian_loop", true), 1);
    Light("OtherLight")->SetIsActive(false);
    // The walk has to be ended before the tap, or IsWalking would still be true from the earlier
    // one.
    Light("OtherLight")->StopWalk();
    Light("OtherLight")->OnTap(nullptr);
    EXPECT_FALSE(Light("OtherLight")->IsWalking()) << "an inactive light takes no tap";
}

}  // namespace
