/*
 * Checks integer helpers, plus the number-to-letter mapping, by comparing literal inputs with
 * fixed results. The tests share no fixture or state, so they can run in any order. The two
 * table-driven tests stream the input into the failure message, which tells the failing row apart
 * from its neighbours.
 */
#include "framework/ext/value/int_ext.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ext/value/bool_ext.h"
#include "framework/ext/value/char_extensions.h"

namespace {

TEST(IntExtFlags, SaveEncodingOfFlags) {
    EXPECT_EQ(BoolExt::ToInt(true), 1);
    EXPECT_EQ(BoolExt::ToInt(false), 0);
    EXPECT_TRUE(IntExt::ToBool(1));
    // Any nonzero value reads as true, so int to bool and back is lossy: -7 would return as 1.
    EXPECT_TRUE(IntExt::ToBool(-7));
    EXPECT_FALSE(IntExt::ToBool(0));
}

TEST(IntExtLoops, LoopCountsUpAndLoopReverseDown) {
    std::vector<int> up, down;
    IntExt::Loop(4, [&](int i) { up.push_back(i); });
    IntExt::LoopReverse(4, [&](int i) { down.push_back(i); });
    EXPECT_EQ(up, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(down, (std::vector<int>{3, 2, 1, 0}));
    // One counter serves all three calls, so the single check below proves that zero and negative
    // counts never reach a callback.
    int calls = 0;
    IntExt::Loop(0, [&](int) { ++calls; });
    IntExt::Loop(-3, [&](int) { ++calls; });
    IntExt::LoopReverse(-3, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
    IntExt::Loop(3, nullptr);  // no callback: nothing happens
    IntExt::LoopReverse(3, {});
}

TEST(IntExtValues, WithinFlipAndNearest) {
    EXPECT_TRUE(IntExt::IsWithin(0, 0, 5));
    EXPECT_TRUE(IntExt::IsWithin(5, 0, 5));
    EXPECT_FALSE(IntExt::IsWithin(6, 0, 5));
    EXPECT_FALSE(IntExt::IsWithin(-1, 0, 5));
    EXPECT_EQ(IntExt::Flip(5), -5);
    EXPECT_EQ(IntExt::Flip(-5), 5);
    EXPECT_EQ(IntExt::Flip(INT_MIN), INT_MIN);  // wraps instead of overflowing

    // 4 and 6 are both 1 away from 5, and the earlier entry wins the tie. In the next line the
    // distances are 4, 1, 1, so 6 wins for the same reason.
    EXPECT_EQ(IntExt::GetNearestPointi(5, std::vector<int>{4, 6}), 4);
    EXPECT_EQ(IntExt::GetNearestPointi(5, std::vector<int>{9, 6, 4}), 6);
    EXPECT_EQ(IntExt::GetNearestPointi(INT_MAX, std::vector<int>{INT_MIN, 0}), 0);  // distances beyond int
    EXPECT_THROW(IntExt::GetNearestPointi(0, std::vector<int>{}), std::out_of_range);
}

// The text is minutes and seconds of the current hour: 3725 is one hour plus 125 seconds, giving
// "2:05". Negative input keeps the sign on both parts, since -65 splits into -1 minute and -5
// seconds.
TEST(IntExtFormat, SecToStringDropsWholeHours) {
    struct Case {
        int sec;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {65, "1:05"},
             {3665, "1:05"},
             {3725, "2:05"},
             {0, "0:00"},
             {59, "0:59"},
             {600, "10:00"},
             {3599, "59:59"},
             {3600, "0:00"},
             {-65, "-1:-05"},
             {-5, "0:-05"},
         }) {
        EXPECT_EQ(IntExt::SecToString(c.sec), c.expected) << c.sec;
    }
}

// The previous power is strictly smaller than the input, so 8 gives 4 while 10 gives 8. Input with
// nothing below it gives 0.
TEST(IntExtBits, PowersOfTwo) {
    struct Case {
        int v;
        bool isPower;
        int prev;
    };
    for (const Case& c : std::vector<Case>{
             {0, false, 0},
             {1, true, 0},
             {2, true, 0},
             {3, false, 2},
             {8, true, 4},
             {10, false, 8},
             {12, false, 8},
             {1024, true, 512},
             {1 << 30, true, 1 << 29},
             {INT_MAX, false, 1 << 30},
             {-2, false, 0},
             {-5, false, 0},
             {INT_MIN, true, 0},  // one bit set; no power of two below it, and no overflow
         }) {
        EXPECT_EQ(IntExt::IsPowerOfTwo(c.v), c.isPower) << c.v;
        EXPECT_EQ(IntExt::PrevPowerOfTwo(c.v), c.prev) << c.v;
    }
}

TEST(CharExtensionsTest, IntToAlphabet) {
    EXPECT_EQ(CharExtensions::IntToAlphabet(1), 'A');
    EXPECT_EQ(CharExtensions::IntToAlphabet(2), 'B');
    EXPECT_EQ(CharExtensions::IntToAlphabet(26), 'Z');
    for (int bad : {0, 27, -1}) {
        try {
            CharExtensions::IntToAlphabet(bad);
            // Recording a failure instead of aborting lets the remaining bad values still be
            // tried.
            ADD_FAILURE() << bad << " did not throw";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Number must be between 1 and 26.");
        }
    }
}

}  // namespace
