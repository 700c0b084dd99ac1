// The farm's animals and feeders played through the real App loop with injected touches: corn
// fed to a chicken, the feeder's trays switched by its buttons and shut by its door, and the
// pellet machine swallowing food and handing out its pellets.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface.h"
#include "props/nature/zov_animal.h"
#include "props/nature/zov_chicken_food_machine.h"
#include "props/nature/zov_pellet_machine.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kFarm = "ferla_outing_farm1";

class FarmAnimalsPlayTest : public LocationPlayTest {
protected:
    void OpenFarm() {
        Open(kFarm);
        ScrollTo(8.1f);
    }
    bool Eaten(const std::string& name) {
        Node* n = Anywhere(name);
        ZovObject* o = n ? n->GetComponent<ZovObject>() : nullptr;
        return !o || o->Trashed;
    }
    Vector2 Mouth(const std::string& chicken) {
        const Vector3 p = Anywhere(chicken)->Find("Parts/MouthEat")->position();
        return {p.x, p.y};
    }
    // Whether the tray takes food now: lowered and with the door open.
    bool TrayOpen(const std::string& tray) { return On<ZovSurface>(Prop(tray))->Disablers().empty(); }
    ZovChickenFoodMachine* Feeder() { return On<ZovChickenFoodMachine>(Prop("fofrm1ChickenFeeder")); }
    ZovPelletMachine* Pellets() { return On<ZovPelletMachine>(Prop("fofrm1PelletMachine")); }
    void Return() { ASSERT_TRUE(AwayAndBack(kFarm)); }
    LogCapture log;
};

TEST_F(FarmAnimalsPlayTest, AChickenEatsFoodAtItsMouthOnly) {
    OpenFarm();
    Node* corn = Anywhere("fofrm1Corn1");
    ASSERT_TRUE(corn);
    DropAt(corn, 8.3f, -2.6f);  // beside the chicken, not at its beak
    Run(60);
    EXPECT_FALSE(Eaten("fofrm1Corn1"));
    const Vector2 beak = Mouth("fofrm1Chicken1");
    DropAt(corn, beak.x, beak.y);
    Run(60);
    EXPECT_TRUE(Eaten("fofrm1Corn1"));
    // Hay has no way to be swallowed: it stays where it was let go.
    DropAt(Anywhere("fofrm1Hay"), beak.x, beak.y);
    Run(60);
    EXPECT_FALSE(Eaten("fofrm1Hay"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FarmAnimalsPlayTest, AButtonLowersItsTrayAndTheDoorShutsThemAll) {
    OpenFarm();
    ASSERT_TRUE(Feeder());
    EXPECT_EQ(Feeder()->ActiveIndex(), 0);
    EXPECT_TRUE(TrayOpen("fofrm1FeederTray1"));
    EXPECT_FALSE(TrayOpen("fofrm1FeederTray2"));
    Node* tray1 = Prop("fofrm1FeederTray1");
    Node* tray2 = Prop("fofrm1FeederTray2");
    TapWorld(10.6f, 0.95f);  // the blue button
    Run(20);
    EXPECT_TRUE(Feeder()->IsChanging());
    EXPECT_FALSE(TrayOpen("fofrm1FeederTray1"));
    Run(60);
    EXPECT_NEAR(tray1->localPosition().y, -1.3f, 1e-3f) << "raised";
    EXPECT_NEAR(tray2->localPosition().y, -2.95f, 1e-3f) << "lowered";
    EXPECT_FALSE(Feeder()->IsChanging());
    EXPECT_EQ(Feeder()->ActiveIndex(), 1);
    EXPECT_TRUE(TrayOpen("fofrm1FeederTray2"));
    EXPECT_FALSE(TrayOpen("fofrm1FeederTray1"));

    // The door shuts every tray, and opening it gives back only the lowered one.
    TapWorld(10.0f, -1.6f);
    Run(30);
    EXPECT_FALSE(TrayOpen("fofrm1FeederTray2"));
    TapWorld(10.0f, -1.6f);
    Run(30);
    EXPECT_TRUE(TrayOpen("fofrm1FeederTray2"));
    EXPECT_FALSE(TrayOpen("fofrm1FeederTray1"));

    // The button of the tray in use raises and lowers that same tray.
    TapWorld(10.6f, 0.95f);
    Run(20);
    EXPECT_GT(tray2->localPosition().y, -2.95f + 0.1f);
    Run(60);
    EXPECT_NEAR(tray2->localPosition().y, -2.95f, 1e-3f);
    EXPECT_TRUE(TrayOpen("fofrm1FeederTray2"));

    // The tray in use comes back with the farm.
    Return();
    EXPECT_EQ(Feeder()->ActiveIndex(), 1);
    EXPECT_NEAR(Prop("fofrm1FeederTray2")->localPosition().y, -2.95f, 1e-3f);
    EXPECT_NEAR(Prop("fofrm1FeederTray1")->localPosition().y, -1.3f, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A saved tray outside the feeder's trays is brought inside and said.
TEST_F(FarmAnimalsPlayTest, ASavedTrayOutsideTheTraysIsClamped) {
    OpenFarm();
    for (const auto& [saved, used] : {std::pair{7, 1}, std::pair{-3, 0}}) {
        Feeder()->ComponentJsonRead("{\"m_activeIndex\":" + std::to_string(saved) + "}", nullptr);
        EXPECT_EQ(Feeder()->ActiveIndex(), used) << saved;
    }
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "ZovChickenFoodMachine"), 2);
}

TEST_F(FarmAnimalsPlayTest, ThePelletMachineSwallowsFoodAndHandsOutItsStock) {
    OpenFarm();
    ZovPelletMachine* machine = Pellets();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->StockLeft(), 3u);
    Node* tray = Prop("fofrm1PelletMachine/Parts/PelletTraySurfaceCol");
    const float x = 14.0f, y = -1.7f + 1.5f;
    DropAt(Anywhere("fofrm1Corn1"), x, y);
    Run(5);
    EXPECT_TRUE(machine->IsBusy());
    // A second food while it works is refused, and so is food it could never swallow.
    DropAt(Anywhere("fofrm1Corn2"), x, y);
    Run(10);
    EXPECT_FALSE(Eaten("fofrm1Corn2"));
    Run(150);
    EXPECT_FALSE(machine->IsBusy());
    EXPECT_TRUE(Eaten("fofrm1Corn1"));
    // The refused corn fell onto the output tray, where the pellet now lies too.
    EXPECT_EQ(ObjectsOn(tray), "fofrm1Corn2 fofrm1Pellet1");
    EXPECT_EQ(machine->StockLeft(), 2u);
    DropAt(Anywhere("fofrm1Hay"), x, y);
    Run(30);
    EXPECT_FALSE(Eaten("fofrm1Hay"));
    EXPECT_FALSE(machine->IsBusy());

    // The rest of the stock, then food with none left: eaten, nothing handed out.
    for (const char* food : {"fofrm1Corn3", "fofrm1Pellet1", "fofrm1Corn2"}) {
        // What lies on the machine's own tray is set on the ground first.
        if (ParentName(Anywhere(food)) == tray->name()) {
            DropAt(Anywhere(food), 8.6f, -3.3f);
            Run(40);
        }
        DropAt(Anywhere(food), x, y);
        Run(180);
        EXPECT_TRUE(Eaten(food)) << food;
    }
    EXPECT_EQ(machine->StockLeft(), 0u);
    for (const char* pellet : {"fofrm1Pellet2", "fofrm1Pellet3"}) {
        EXPECT_FALSE(Eaten(pellet)) << pellet;
        EXPECT_NE(ParentName(Anywhere(pellet)), "Pool") << pellet;
        EXPECT_TRUE(Anywhere(pellet)->activeInHierarchy()) << pellet;
    }
    EXPECT_TRUE(Eaten("fofrm1Pellet1"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
