/*
 * Checks SystemRandom through both of its starts: an explicit seed, which must repeat exactly, and
 * the entropy source, which a test can replace. Sequence() draws a run of integers for comparison
 * and advances the generator it is given. The entropy source is shared by the whole class, so the
 * fixture puts the default back after each test.
 */
#include "platform/core/system_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace platform {
namespace {

std::vector<int> Sequence(SystemRandom& random, int n = 16) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(random.Next());
    return out;
}

class SystemRandomTest : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed ASSERT, so a replaced source that refers to a test's
    // locals does not outlive that test.
    void TearDown() override { SystemRandom::ResetEntropySource(); }
};

TEST_F(SystemRandomTest, SeedFixesTheSequence) {
    SystemRandom a(42), b(42), c(43), negative(-42);
    EXPECT_EQ(Sequence(a), Sequence(b));
    // Comparing a with b moved a on by 16 draws, so a fresh generator with seed 42 is needed to
    // compare first draws again.
    SystemRandom a2(42);
    EXPECT_NE(Sequence(a2), Sequence(c));
    SystemRandom a3(42);
    EXPECT_NE(Sequence(a3), Sequence(negative));
}

// xoshiro256** over a state filled by SplitMix64; NextDouble keeps the top 53 bits.
TEST_F(SystemRandomTest, SeededStreamIsTheReferenceGenerator) {
    SystemRandom random(42);
    // Hexadecimal literals give the doubles bit for bit, which is why exact equality is used.
    for (double expected : {0x1.5780b2e0c2ec0p-4, 0x1.84136619b444ep-2, 0x1.5c2ea66473c93p-1, 0x1.d9715a8e0766cp-1})
        EXPECT_EQ(random.NextDouble(), expected);
}

TEST_F(SystemRandomTest, RangesHoldTheirBounds) {
    SystemRandom random(1);
    for (int i = 0; i < 2000; ++i) {
        const int any = random.Next();
        ASSERT_GE(any, 0);
        ASSERT_LT(any, INT_MAX);
        const int below = random.Next(7);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 7);
        // The span here is 4294967295, too wide for an int. The lower bound needs no check, since
        // no int is below INT_MIN.
        const int wide = random.Next(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST_F(SystemRandomTest, MinMaxCoversItsValuesAndDegenerateRangesGiveMin) {
    SystemRandom random(5);
    std::set<int> seen;
    // The upper bound is exclusive: (-2, 3) yields five values, and 3 must not appear.
    for (int i = 0; i < 2000; ++i) seen.insert(random.Next(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    struct Case {
        int min, max, expected;
    };
    // An empty range (4, 4) or a reversed one (9, 2) gives min, and (0, 1) has 0 as its one
    // possible value.
    for (const Case& c : std::vector<Case>{{4, 4, 4}, {9, 2, 9}, {0, 1, 0}, {-5, -5, -5}}) {
        EXPECT_EQ(random.Next(c.min, c.max), c.expected) << c.min << ", " << c.max;
    }
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-3), 0);
}

TEST_F(SystemRandomTest, ReplacedEntropyMakesFreshGeneratorsReproducible) {
    std::vector<uint64_t> seeds = {11, 11, 12};
    size_t next = 0;
    // at() throws if a fourth seed is asked for, so an extra draw cannot pass unnoticed.
    SystemRandom::SetEntropySource([&] { return seeds.at(next++); });
    SystemRandom first, second, third;
    EXPECT_EQ(next, 3u);
    const std::vector<int> a = Sequence(first), b = Sequence(second), c = Sequence(third);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    SystemRandom::ResetEntropySource();
    SystemRandom after;  // back on the default source: must not consume the test sequence
    EXPECT_EQ(next, 3u);
}

// Two shuffles started in the same frame must not deal the same order.
TEST_F(SystemRandomTest, DefaultEntropySeparatesGeneratorsMadeTogether) {
    std::set<std::vector<int>> sequences;
    for (int i = 0; i < 64; ++i) {
        SystemRandom random;
        // The set drops duplicates, so a size of 64 means no two sequences were equal.
        sequences.insert(Sequence(random, 4));
    }
    EXPECT_EQ(sequences.size(), 64u);
}

}  // namespace
}  // namespace platform
