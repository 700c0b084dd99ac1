// The station's train ride: a coin in the button's slot lets each press call the train, which
// rolls into the station, stands open for riders for five seconds and rolls out again.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "play/physics/colliders/zov_surface.h"
#include "props/rides/zov_train_button_trigger.h"
#include "props/rides/zov_train_playground.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;

class TrainRideTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        Open("ferla_outing_sub2");
        ride = Get<ZovTrainPlayground>("TrainRide");
        button = Get<ZovTrainButtonTrigger>("TrainButton");
        ASSERT_TRUE(ride && button);
        surface = ride->Owner()->ComponentSystem().GetComponent<ZovSurface>();
        ASSERT_TRUE(surface);
        // Counts a click when the sound goes from silent to sounding, so a click that lasts
        // several frames counts once. A second press while the first still sounds would not be
        // counted. The last state lives in the lambda, which is why it is mutable.
        watches.push_back([this, was = false]() mutable {
            const bool now = Sounding("button") > 0;
            if (now && !was) ++clicks;
            was = now;
        });
    }
    float TrainX() { return Prop("TrainRide/Train")->localPosition().x; }
    void InsertCoin() {
        Node* slot = Prop("TrainButton/GameSlot");
        DragTo(Anywhere("fosu2Coin1"), slot->position().x, slot->position().y);
    }

    ZovTrainPlayground* ride = nullptr;
    ZovTrainButtonTrigger* button = nullptr;
    ZovSurface* surface = nullptr;
    int clicks = 0;
};

TEST_F(TrainRideTest, TheButtonClicksEveryTimeButCallsTheTrainOnlyWithACoin) {
    EXPECT_EQ(TrainX(), -14);
    EXPECT_FALSE(surface->IsAccessible()) << "closed while out of the station";
    // The slot is still empty, so the press clicks but must not start the train.
    Hold(Prop("TrainButton/Parts/Cap"), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ride->IsMoving());
    InsertCoin();
    ASSERT_TRUE(button->IsOn());
    Node* cap = Prop("TrainButton/Parts/Cap");
    const platform::Vector3 p = cap->position();
    // World units become screen pixels at 72 to the unit from the centre (640, 360), so x 1 is
    // pixel 712. The point is taken once, before the cap is squashed, and used again for the
    // release.
    platform::Input::Of(app).PointerDown(0, {640 + 72 * p.x, 360 + 72 * p.y});
    Run(2);
    EXPECT_FLOAT_EQ(cap->localScale().y, 0.8f) << "squashed while held";
    platform::Input::Of(app).PointerUp(0, {640 + 72 * p.x, 360 + 72 * p.y});
    Run(1);
    EXPECT_FLOAT_EQ(cap->localScale().y, 1.0f);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(ride->IsMoving());
    EXPECT_EQ(Sounding("truck"), 1);
    // A press during the trip is ignored.
    Run(30);
    Hold(cap, 2);
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(ride->IsLeaving());
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(TrainRideTest, TheTrainStopsExactlyInTheStationStandsOpenFiveSecondsAndLeavesToItsEnd) {
    InsertCoin();
    ride->PressedTrigger();
    Run(30);
    // At 5 units a second, 30 steps of a sixtieth cover 2.5 units, from -14 to -11.5.
    EXPECT_NEAR(TrainX(), -14 + 5 * 30 * rides_testing::kDt, 1e-3);
    // A long frame does not overshoot the station.
    app.Step(2.5f);
    // The long frame is stepped by hand, so the clocks are moved on by the same time. In 2.5 s the
    // train could go 12.5 units with 11.5 left, and must be stopped at 0.
    clocks.Advance(2.5f);
    EXPECT_EQ(TrainX(), 0);
    EXPECT_TRUE(surface->IsAccessible()) << "open at the station";
    // 290 steps are 4.83 s, just short of the five seconds; the 20 that follow must bring the
    // departure.
    Run(290);
    EXPECT_EQ(TrainX(), 0);
    EXPECT_FALSE(ride->IsLeaving());
    ASSERT_TRUE(RunUntil([&] { return ride->IsLeaving(); }, 20));
    EXPECT_FALSE(surface->IsAccessible());
    EXPECT_GT(TrainX(), 0) << "the first leaving step is taken in the same frame";
    app.Step(5.0f);
    // Five seconds would cover 25 units, well beyond the 14 that remain.
    clocks.Advance(5.0f);
    EXPECT_EQ(TrainX(), 14) << "put exactly at the end";
    Run(1);
    EXPECT_FALSE(ride->IsMoving());
    EXPECT_EQ(TrainX(), -14) << "back at the start in one jump";
}

TEST_F(TrainRideTest, TheWheelsTurnByTheDistanceOverTheirCircumference) {
    Node* wheel = Prop("TrainRide/Train/Wheels/Wheel1");
    // Half a unit serves as the radius, so the circumference is 3.14. Twelve steps move the train
    // 1 unit, which turns the wheel by about 115 degrees, below a full turn, so no folding is
    // needed.
    const float size = 0.5f;  // (width + height) / 2 of its sprite
    ride->PressedTrigger();
    const float x0 = TrainX();
    Run(12);
    const float d = TrainX() - x0;
    float z = wheel->localEulerAngles().z;
    EXPECT_NEAR(z, d / (2 * 3.14159265f * size) * 360, 0.05f);
}

TEST_F(TrainRideTest, ATrainStartingOnTheFarSideTravelsTowardsSmallerX) {
    ride->m_startPosition = 14;
    ride->m_endPosition = -14;
    // The positions were changed after the scene had started, so both start calls are repeated to
    // work out the direction and place the train anew.
    ride->AfterInitComponent();
    ride->OnStartGame();
    EXPECT_EQ(ride->Direction(), -1);
    EXPECT_EQ(TrainX(), 14);
    // No coin is needed here, since the coin is the button's condition and the ride is called
    // directly.
    ride->PressedTrigger();
    Run(30);
    EXPECT_NEAR(TrainX(), 14 - 5 * 30 * rides_testing::kDt, 1e-3);
    EXPECT_LT(Prop("TrainRide/Train/Wheels/Wheel1")->localEulerAngles().z, 360);
    // The train must land on 0 exactly from this side too. The remaining 11.5 units take 2.3 s,
    // about 138 steps of the 300 allowed.
    ASSERT_TRUE(RunUntil([&] { return TrainX() == 0; }, 300));
}

}  // namespace
