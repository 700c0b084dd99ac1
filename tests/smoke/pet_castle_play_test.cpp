// The pet castle played through the real App loop: the hamster set into its wheel spins it up,
// taken out it lets it coast to rest; a ball is no animal and the wheel does not take it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "props/nature/zov_animal_care_machine.h"
#include "props/nature/zov_hamster_wheel.h"
#include "tests/smoke/location_play_rig.h"
#include "tests/support/tween_ids.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kCastle = "ferla_kingdom_petcastle";

class PetCastlePlayTest : public LocationPlayTest {
protected:
    ZovHamsterWheel* Wheel() { return On<ZovHamsterWheel>(Prop("fkpctHamsterWheel")); }
    float WheelAngle() { return Prop("fkpctHamsterWheel/Parts/Wheel")->localRotationZ(); }
    void Seconds(float s) { Run(static_cast<int>(std::lround(s * 60))); }
    void Return() { ASSERT_TRUE(AwayAndBack(kCastle)); }
    LogCapture log;
};

TEST_F(PetCastlePlayTest, TheWheelSpinsUnderTheHamsterAndCoastsToRestWithoutIt) {
    Open(kCastle);
    ZovHamsterWheel* wheel = Wheel();
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(wheel->HasHamster());
    DropAt(Anywhere("fkpctBall"), -2.0f, -2.6f);
    Run(60);
    EXPECT_EQ(ParentName(Anywhere("fkpctBall")), "FloorSurfaceCol") << "a ball is no animal";
    EXPECT_FALSE(wheel->HasHamster());

    DropAt(Anywhere("fkpctHamster"), -2.0f, -2.6f);
    Run(30);
    ASSERT_EQ(ParentName(Anywhere("fkpctHamster")), "WheelSurfaceCol");
    EXPECT_TRUE(wheel->HasHamster());
    Seconds(2);
    EXPECT_NEAR(wheel->CurrentRps(), 2.5f, 0.2f) << "one turn per second more every second";
    Seconds(4);
    EXPECT_FLOAT_EQ(wheel->CurrentRps(), 5) << "at its top speed";
    const float before = WheelAngle();
    Run(1);
    EXPECT_GT(std::fabs(WheelAngle() - before), 1.0f) << "the wheel turns";

    // The hamster is found in its wheel again on the next visit.
    Return();
    wheel = Wheel();
    EXPECT_TRUE(wheel->HasHamster());
    Seconds(6);
    EXPECT_FLOAT_EQ(wheel->CurrentRps(), 5);

    DropAt(Anywhere("fkpctHamster"), 2.0f, -2.6f);
    Run(30);
    EXPECT_FALSE(wheel->HasHamster());
    EXPECT_GT(wheel->CurrentRps(), 3.5f) << "coasting";
    Seconds(5);
    EXPECT_FLOAT_EQ(wheel->CurrentRps(), 0) << "at rest";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A treatment without an animal plays but leaves the lamps off; with the hamster on the machine
// the lamps blink, go dark while it is pampered and blink again when the treatment is done.
TEST_F(PetCastlePlayTest, TheCareMachinePampersTheAnimalOnIt) {
    Open(kCastle);
    auto* care = On<ZovAnimalCareMachine>(Prop("fkpctCareMachine"));
    ASSERT_TRUE(care);
    const Vector3 at = Prop("fkpctCareMachine")->position();
    EXPECT_FALSE(care->CurrentAnimal());
    TapWorld(at.x - 0.55f, at.y - 0.55f);  // massage
    EXPECT_TRUE(care->IsAnimating());
    TapWorld(at.x, at.y - 0.55f);  // ignored while it works
    Seconds(2.5f);
    EXPECT_FALSE(care->IsAnimating()) << "the treatment's animation said it was done";
    EXPECT_FALSE(care->IsBlinking()) << "no animal: the lamps stay off";

    DropAt(Anywhere("fkpctHamster"), at.x + 0.1f, at.y + 0.3f);
    Run(40);
    ASSERT_EQ(care->CurrentAnimal(), On<ZovObject>(Anywhere("fkpctHamster")));
    EXPECT_TRUE(care->IsBlinking());
    EXPECT_TRUE(Prop("fkpctCareMachine/Parts/Light")->activeSelf());
    TapWorld(at.x, at.y - 0.55f);  // a cut
    EXPECT_TRUE(care->IsAnimating());
    EXPECT_FALSE(care->IsBlinking());
    Seconds(2.5f);
    EXPECT_FALSE(care->IsAnimating());
    EXPECT_TRUE(care->IsBlinking());

    DropAt(Anywhere("fkpctHamster"), 1.5f, -3.2f);
    Run(40);
    EXPECT_FALSE(care->CurrentAnimal());
    EXPECT_FALSE(care->IsBlinking());
    EXPECT_FALSE(Prop("fkpctCareMachine/Parts/Light")->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The farm's and the castle's animals and machines carry every tween they play.
TEST_F(PetCastlePlayTest, TheAnimalsAndMachinesCarryTheirTweens) {
    Open(kCastle);
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("fkpctHamsterWheel"), {"tw_spin", "tw_stop"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("fkpctCareMachine"), {"tw_treat"}));
    Open("ferla_outing_farm1");
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("fofrm1Cow"), {"tw_milking", "tw_stop_milking"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("fofrm1ChickenFeeder"), {"tw_open", "tw_close"}));
}

}  // namespace
