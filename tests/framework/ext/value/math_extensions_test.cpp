/*
 * Checks clamping and the random value helpers. Clamping is compared with literal results,
 * including swapped bounds and NaN. The seeded tests repeat the expected draws with a generator
 * built from the same seed, so changing how many draws a helper makes breaks them even when its
 * values would still be valid.
 */
#include "framework/ext/value/math_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/support/seeded_random.h"

namespace {

using testing_support::SeededRandomTest;

TEST(MathExtensionsClamp, FollowsTheComparisonRule) {
    struct Case {
        int val, lower, upper, expected;
    };
    // The lower bound is tested first, then the upper. With bounds 10 and 0, the value 5 is below
    // 10 and gives 10, while 15 passes that test, is above 0 and gives 0.
    for (const Case& c : std::vector<Case>{
             {5, 0, 10, 5},
             {-1, 0, 10, 0},
             {11, 0, 10, 10},
             {10, 0, 10, 10},
             {0, 0, 10, 0},
             {5, 10, 0, 10},  // lower above upper: below lower gives lower...
             {15, 10, 0, 0},  // ...everything else gives upper
             {10, 10, 0, 0},
         }) {
        EXPECT_EQ(MathExtensions::Clamp(c.val, c.lower, c.upper), c.expected)
            << c.val << " in [" << c.lower << ", " << c.upper << "]";
    }
    EXPECT_FLOAT_EQ(MathExtensions::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    // Comparing NaN with < or > is false both ways, so plain operators would let NaN through. The
    // ordering used here puts it below 0, so the lower bound is returned.
    EXPECT_FLOAT_EQ(MathExtensions::Clamp(std::nanf(""), 0.0f, 1.0f), 0.0f);  // NaN sorts first
    // The explicit type makes the literals compare as text and not as pointers.
    EXPECT_EQ(MathExtensions::Clamp<std::string>("m", "a", "k"), "k");
    EXPECT_EQ(MathExtensions::Clamp<std::string>("c", "a", "k"), "c");
}

TEST(MathExtensionsRandom, GeneratorsMadeInOneInstantDiffer) {
    platform::SystemRandom a = MathExtensions::GetRandom();
    platform::SystemRandom b = MathExtensions::GetRandom();
    std::vector<int> da, db;
    // Eight draws are compared because a single draw could coincide by chance.
    for (int i = 0; i < 8; ++i) {
        da.push_back(a.Next());
        db.push_back(b.Next());
    }
    EXPECT_NE(da, db);
}

class MathExtensionsSeeded : public SeededRandomTest {};

TEST_F(MathExtensionsSeeded, GetRandomValueDrawsCountValuesFromOneGenerator) {
    platform::SystemRandom expected(kFirstSeed);
    std::vector<int> want;
    // The upper bound is exclusive, so the values run from -3 to 3.
    for (int i = 0; i < 20; ++i) want.push_back(expected.Next(-3, 4));
    const std::vector<int> got = MathExtensions::GetRandomValue(-3, 4, 20);
    EXPECT_EQ(got, want);
    EXPECT_TRUE(MathExtensions::GetRandomValue(0, 10, 0).empty());
    EXPECT_TRUE(MathExtensions::GetRandomValue(0, 10, -4).empty());
}

TEST_F(MathExtensionsSeeded, UniqueValuesComeInFirstDrawnOrder) {
    platform::SystemRandom expected(kFirstSeed);
    std::vector<int> want;
    // Repeats and the excluded 3 are drawn and thrown away, so they still advance the generator.
    // Nine values are available for six places, so the loop can finish.
    while (want.size() < 6) {
        const int v = expected.Next(0, 10);
        if (v == 3 || std::find(want.begin(), want.end(), v) != want.end()) continue;
        want.push_back(v);
    }
    EXPECT_EQ(MathExtensions::GetUniqueRandomValue(0, 10, 6, std::vector<int>{3}), want);
}

TEST_F(MathExtensionsSeeded, UniqueCountIsClampedToTheValuesAvailable) {
    struct Case {
        int min, max, count;
        std::vector<int> exception;
        std::set<int> expected;
    };
    // Only distinct exceptions inside the range reduce what is available: {1, 1, 9, -2} takes just
    // one value from 0..4 and leaves four. Without the clamp, redrawing until the count is reached
    // could never end.
    for (const Case& c : std::vector<Case>{
             {0, 5, 5, {}, {0, 1, 2, 3, 4}},
             {0, 5, 9, {}, {0, 1, 2, 3, 4}},
             {5, 10, 8, {}, {5, 6, 7, 8, 9}},  // more than the range holds, though below max
             {0, 5, 5, {1, 3}, {0, 2, 4}},     // exceptions shrink what is available
             {0, 5, 5, {1, 1, 9, -2}, {0, 2, 3, 4}},
             {0, 3, 3, {0, 1, 2}, {}},
             {4, 4, 2, {}, {}},
             {6, 2, 2, {}, {}},
             {0, 5, -1, {}, {}},
             {-4, -1, 5, {}, {-4, -3, -2}},
         }) {
        const std::vector<int> got = MathExtensions::GetUniqueRandomValue(c.min, c.max, c.count, c.exception);
        EXPECT_EQ(std::set<int>(got.begin(), got.end()), c.expected) << c.min << ".." << c.max << " x" << c.count;
        // The set above hides repeats, so the size is compared separately.
        EXPECT_EQ(got.size(), c.expected.size()) << "values repeat";
    }
    const std::vector<int> few = MathExtensions::GetUniqueRandomValue(0, 1000, 3);
    EXPECT_EQ(std::set<int>(few.begin(), few.end()).size(), 3u);
    for (int v : few) EXPECT_TRUE(v >= 0 && v < 1000);
}

TEST_F(MathExtensionsSeeded, UniqueArrayKeepsTheAskedLength) {
    // Only three values exist for five places, so the rest is filled with 0. That filler can't be
    // told from a drawn 0.
    const std::vector<int> arr = MathExtensions::GetUniqueRandomValueArr(0, 3, 5);
    ASSERT_EQ(arr.size(), 5u);
    EXPECT_EQ(std::set<int>(arr.begin(), arr.begin() + 3), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(arr[3], 0);
    EXPECT_EQ(arr[4], 0);
    EXPECT_TRUE(MathExtensions::GetUniqueRandomValueArr(0, 3, -2).empty());

    // A constant source gives both calls the same seed, so the two forms must agree when the count
    // needs no clamping.
    platform::SystemRandom::SetEntropySource([] { return uint64_t{5}; });
    const std::vector<int> set = MathExtensions::GetUniqueRandomValue(10, 20, 4);
    EXPECT_EQ(MathExtensions::GetUniqueRandomValueArr(10, 20, 4), set);
}

}  // namespace
