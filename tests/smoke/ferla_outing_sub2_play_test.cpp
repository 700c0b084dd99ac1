// The train station played by touch: a coin into the button, a press, and a suitcase that rides
// away on the train and comes back home with it.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "props/rides/zov_train_playground.h"
#include "tests/props/rides/rides_location.h"

namespace {

class StationPlayTest : public rides_testing::RidesLocationTest {};

TEST_F(StationPlayTest, ACoinAndAPressBringTheTrainAndASuitcaseRidesOnIt) {
    Open("ferla_outing_sub2");
    auto* ride = Get<ZovTrainPlayground>("TrainRide");
    ASSERT_TRUE(ride);
    platform::Node* slot = Prop("TrainButton/GameSlot");
    DragTo(Anywhere("fosu2Coin1"), slot->position().x, slot->position().y);
    TapAt(Prop("TrainButton/Parts/Cap"));
    ASSERT_TRUE(RunUntil([&] { return Prop("TrainRide/Train")->localPosition().x == 0; }, 300));

    platform::Node* seat = Prop("TrainRide/Train/CarSurfaceCol");
    platform::Node* suitcase = Anywhere("fosu2Suitcase");
    DragTo(suitcase, seat->position().x, seat->position().y + 0.4f);
    EXPECT_EQ(suitcase->parent(), seat);
    const float x = suitcase->position().x;
    ASSERT_TRUE(RunUntil([&] { return ride->IsLeaving(); }, 400));
    Run(20);
    EXPECT_GT(suitcase->position().x, x + 1) << "it rides along";
    ASSERT_TRUE(RunUntil([&] { return !ride->IsMoving(); }, 400));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

}  // namespace
