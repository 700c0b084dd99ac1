/*
 * Checks a timed move between two points that is driven by the delta time passed to each call.
 * IsLerping writes the current position into its second argument and returns whether the move
 * still counts as running. The call that passes the duration still reports the end point, and the
 * call after it returns false and writes zero.
 */
#include "framework/containers/c_lerp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Vector2;

namespace {

TEST(CLerpTest, MovesInTimeAndReportsTheEndOnce) {
    CLerp lerp({0, 0}, {10, 0}, 1.0f);
    Vector2 cur{-1, -1};
    EXPECT_TRUE(lerp.IsLerping(0.5f, cur));
    EXPECT_EQ(cur, Vector2(5, 0));
    EXPECT_TRUE(lerp.IsLerping(0.5f, cur));  // exactly the duration: still under way
    EXPECT_EQ(cur, Vector2(10, 0));
    EXPECT_TRUE(lerp.IsLerping(0.25f, cur));  // passes it: the end, still true
    EXPECT_EQ(cur, Vector2(10, 0));
    EXPECT_FALSE(lerp.IsLerping(0.25f, cur));
    EXPECT_EQ(cur, Vector2(0, 0));

    // Replay starts the clock again with the same ends and duration: a quarter of the second gives
    // x = 2.5.
    lerp.Replay();
    EXPECT_TRUE(lerp.IsLerping(0.25f, cur));
    EXPECT_EQ(cur, Vector2(2.5f, 0));
}

TEST(CLerpTest, ANonPositiveDurationSitsAtTheEndWithoutNaN) {
    struct Case {
        float duration;
        std::vector<float> dts;
        std::vector<bool> results;
    };
    const std::vector<Case> cases = {
        {0, {0.016f, 0.016f}, {true, false}},
        {0, {0, 0.016f, 0.016f}, {true, true, false}},  // no time passed yet: at the end, not over
        {-1, {0, 0.016f}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "duration " << c.duration << " first dt " << c.dts[0]);
        CLerp lerp({1, 2}, {3, 4}, c.duration);
        for (size_t i = 0; i < c.dts.size(); ++i) {
            // NaN compares equal to nothing, so the position check fails if a call leaves cur
            // unwritten.
            Vector2 cur{NAN, NAN};
            EXPECT_EQ(lerp.IsLerping(c.dts[i], cur), c.results[i]) << "call " << i;
            EXPECT_EQ(cur, c.results[i] ? Vector2(3, 4) : Vector2(0, 0));
        }
    }
}

}  // namespace
