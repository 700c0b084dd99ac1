/*
 * Checks the seeded generator behind Random: that a seed fixes the sequence, that raw output
 * matches known reference words, and that integer and float ranges keep their bounds and spread
 * evenly. The generator state is shared by the static calls, so each test seeds it before drawing,
 * and its result doesn't depend on which tests ran earlier.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

namespace platform {
namespace {

// Reseeds first, so two calls with one seed must give the same 60 numbers: 20 rounds of an int
// range, a float range and a unit value, drawn in turn from the one shared state.
std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(RandomTest, SeedFixesTheSequence) {
    EXPECT_EQ(Draws(12345), Draws(12345));
    EXPECT_NE(Draws(12345), Draws(12346));
    EXPECT_NE(Draws(0), Draws(1));  // seed 0 is a working seed, not a stuck state
}

// xoshiro128** over a state filled by SplitMix64, as published; saved seeds replay only while
// the stream stays the same.
TEST(RandomTest, SeededStreamIsTheReferenceGenerator) {
    Random::InitState(42);
    for (uint32_t expected : {0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u}) EXPECT_EQ(Random::NextUInt(), expected);
}

// Every value of a small range comes out, nothing outside it does, and no value is favoured.
TEST(RandomTest, IntRangeCoversExactlyItsValues) {
    struct Case {
        int a, b;
        std::set<int> expected;
    };
    const std::vector<Case> cases = {
        {0, 4, {0, 1, 2, 3}}, {-2, 1, {-2, -1, 0}}, {0, 1, {0}}, {5, 5, {5}}, {3, 0, {1, 2, 3}},  // reversed: (b, a]
        {-1, -3, {-2, -1}},
    };
    Random::InitState(7);
    for (const Case& c : cases) {
        std::map<int, int> counts;
        constexpr int kDraws = 6000;
        for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(c.a, c.b)];
        std::set<int> seen;
        for (const auto& [value, n] : counts) seen.insert(value);
        EXPECT_EQ(seen, c.expected) << "Range(" << c.a << ", " << c.b << ")";
        // For {0, 4} a fair share is 6000 / 4 = 1500, so each count must lie between 1320 and
        // 1680.
        const double fair = static_cast<double>(kDraws) / c.expected.size();
        for (const auto& [value, n] : counts) {
            EXPECT_NEAR(n, fair, fair * 0.12) << "Range(" << c.a << ", " << c.b << ") value " << value;
        }
    }
}

TEST(RandomTest, IntRangeHandlesTheFullIntSpan) {
    Random::InitState(99);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // INT_MAX - INT_MIN is 2^32 - 1, which overflows an int, so the width of this range can't
        // be worked out in plain int arithmetic.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    // The upper bound is exclusive, so a range one wide at the very top has a single possible
    // value.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(RandomTest, FloatsStayInsideInclusiveBounds) {
    struct Case {
        float a, b;
    };
    const std::vector<Case> cases = {{0.0f, 1.0f}, {-3.5f, 2.25f}, {5.0f, 2.0f},
                                     {0.1f, 0.3f}, {1.0f, 1.0f},   {-1e6f, 1e6f}};
    Random::InitState(3);
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Each extreme starts at the opposite end and must travel. For {5, 2}, lo is 2 and hi is
        // 5, so min has to reach 2.03 or less and max 4.97 or more.
        float min = hi, max = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            min = std::min(min, v);
            max = std::max(max, v);
        }
        // Spread over the whole interval, not stuck near one end.
        EXPECT_LE(min, lo + (hi - lo) * 0.01f);
        EXPECT_GE(max, hi - (hi - lo) * 0.01f);
    }
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

}  // namespace
}  // namespace platform
