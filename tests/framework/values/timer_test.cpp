/*
 * Exercises Timer, which counts elapsed time in its own TimerData record of Max, Cur and
 * Multiplier. UpdateTimer adds the scaled frame time and returns true until Cur has passed Max;
 * remaining time and percentage are worked out from the same record. AddTime moves the count the
 * other way and, unlike UpdateTimer, keeps it between 0 and Max.
 */
#include "framework/values/timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/data/fields.h"
#include "platform/data/json_record.h"

namespace {

TEST(TimerTest, CountsUpUntilPastItsMaximum) {
    Timer t(1);
    EXPECT_TRUE(t.UpdateTimer(0.4f));
    EXPECT_TRUE(t.UpdateTimer(0.4f));
    EXPECT_FALSE(t.UpdateTimer(0.4f));
    // Three steps of 0.4 make 1.2 against a maximum of 1, so 1 - 1.2 leaves -0.2 and the
    // percentage is a ratio of 1.2.
    EXPECT_NEAR(t.GetDeltaTime(), -0.2f, 1e-6f);
    EXPECT_NEAR(t.GetPercentage(), 1.2f, 1e-6f);
    EXPECT_FALSE(t.UpdateTimer(0.4f));
    EXPECT_NEAR(t.GetCurrentTime(), 1.6f, 1e-6f);  // never capped
}

TEST(TimerTest, MultiplierScalesFrameTime) {
    Timer t(TimerData(1.0f, 2.0f));
    // The multiplier turns each 0.25 into 0.5, so two steps give exactly 1.0; the last step adds
    // 0.02 and passes it.
    EXPECT_TRUE(t.UpdateTimer(0.25f));
    EXPECT_TRUE(t.UpdateTimer(0.25f));  // exactly at the maximum still counts as running
    EXPECT_FALSE(t.UpdateTimer(0.01f));
}

TEST(TimerTest, ZeroDelayRunsOutOnTheFirstPositiveFrame) {
    Timer waiting(0);
    EXPECT_TRUE(waiting.UpdateTimer(0.0f));
    EXPECT_FALSE(waiting.UpdateTimer(1.0f / 60.0f));
}

TEST(TimerTest, AddTimeGivesTimeBackWithinTheRange) {
    Timer t(3);
    t.UpdateTimer(2);
    // Added time is subtracted from the count: 2 - 5 stops at 0, 0 + 10 stops at 3, and 3 - 1
    // gives 2.
    t.AddTime(5);
    EXPECT_EQ(t.GetCurrentTime(), 0);
    t.AddTime(-10);
    EXPECT_EQ(t.GetCurrentTime(), 3);
    t.AddTime(1);
    EXPECT_EQ(t.GetCurrentTime(), 2);
    t.Reset();
    EXPECT_EQ(t.GetCurrentTime(), 0);
    EXPECT_EQ(t.GetDeltaTime(), 3);
}

TEST(TimerTest, PercentageIsFiniteForAnyMaximum) {
    struct Case {
        float max, elapsed, expected;
    };
    // A maximum of 0 or -1 reports 1, where plain division would give NaN, infinity or -0.5.
    for (const Case& c : std::vector<Case>{{0, 0, 1}, {0, 2, 1}, {-1, 0.5f, 1}, {4, 1, 0.25f}, {4, 0, 0}}) {
        Timer t(c.max);
        t.UpdateTimer(c.elapsed);
        const float p = t.GetPercentage();
        EXPECT_TRUE(std::isfinite(p)) << c.max;
        EXPECT_FLOAT_EQ(p, c.expected) << c.max << " " << c.elapsed;
    }
}

TEST(TimerTest, TimerKeepsItsOwnCopyOfTheRecord) {
    TimerData source(5.0f);
    source.Cur = 1.5f;
    Timer t(source);
    EXPECT_EQ(t.GetCurrentTime(), 1.5f);  // the elapsed time comes along
    source.Cur = 4;
    t.UpdateTimer(1);
    EXPECT_EQ(source.Cur, 4);
    EXPECT_EQ(t.GetCurrentTime(), 2.5f);

    const TimerData copy(t.data());
    EXPECT_EQ(copy.Max, 5);
    EXPECT_EQ(copy.Cur, 2.5f);
    EXPECT_EQ(copy.Multiplier, 1);

    // Float, double and int arguments are each accepted as the maximum.
    EXPECT_EQ(Timer(2.5f).data().Max, 2.5f);
    EXPECT_EQ(Timer(0.5).data().Max, 0.5f);
    EXPECT_EQ(Timer(3).data().Max, 3.0f);
    EXPECT_EQ(Timer(2).data().Multiplier, 1.0f);
}

TEST(TimerTest, RecordSavesUnderItsFieldNames) {
    TimerData d(2.0f, 3.0f);
    d.Cur = 0.5f;
    EXPECT_EQ(platform::JsonRecord::ToJson(d), R"({"Max":2.0,"Cur":0.5,"Multiplier":3.0})");
    TimerData back;
    ASSERT_EQ(platform::JsonRecord::FromJson(R"({"Max":4,"Cur":1.25})", back), platform::JsonRecord::ParseResult::Ok);
    EXPECT_EQ(back.Max, 4);
    EXPECT_EQ(back.Cur, 1.25f);
    EXPECT_EQ(back.Multiplier, 1);  // missing keys keep their defaults

    Timer t(d);
    // The elapsed time is saved along with the limits, nested under m_data.
    EXPECT_EQ(platform::JsonRecord::ToJson(t), R"({"m_data":{"Max":2.0,"Cur":0.5,"Multiplier":3.0}})");
}

}  // namespace
