/*
 * Checks number helpers: rounding to a number of decimals, turning floats into vectors and
 * colours, folding angles, finding the nearest value and drawing random numbers. Tables of cases
 * drive the rounding and angle tests. Input with too few elements is expected to throw
 * std::out_of_range, apart from one vector case that fills in a zero. The random test depends on
 * shared state and seeds the platform generator before it draws.
 */
#include "framework/ext/value/float_ext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/random.h"

namespace {

TEST(FloatExtRounding, ToDoubleRoundsToDecimalsWithTiesToEven) {
    struct Case {
        float v;
        int digits;
        double expected;
    };
    for (const Case& c : std::vector<Case>{
             {0.1234567f, 3, 0.123},
             {2.5f, 0, 2.5},  // 0 means no rounding at all
             {0.1f, 0, static_cast<double>(0.1f)},
             {0.0625f, 3, 0.062},  // an exact half: to the even neighbour
             {0.1875f, 3, 0.188},
             {-0.0625f, 3, -0.062},
             {2.5f, 3, 2.5},
             {1.0f / 3.0f, 3, 0.333},
             {-12.34567f, 2, -12.35},
             {123456.789f, 1, 123456.8},
         }) {
        // Compared exactly on purpose: the result must be the very double that the literal 0.123
        // gives, not a float widened to double.
        EXPECT_EQ(FloatExt::ToDouble(c.v, c.digits), c.expected) << c.v << " to " << c.digits;
    }
    EXPECT_EQ(FloatExt::ToDouble(1e17f, 3), static_cast<double>(1e17f));  // too large to carry decimals
    // NaN is not equal even to itself, so it can't be checked by comparison.
    EXPECT_TRUE(std::isnan(FloatExt::ToDouble(std::nanf(""), 3)));
}

TEST(FloatExtRounding, RoundNarrowsBackToFloat) {
    // 0.125 and 0.375 are exact in binary and so true ties: 12.5 hundredths go to 12, and 37.5 go
    // to 38.
    EXPECT_EQ(FloatExt::Round(0.125f, 2), 0.12f);
    EXPECT_EQ(FloatExt::Round(0.375f, 2), 0.38f);
    EXPECT_EQ(FloatExt::Round(2.345f, 2), 2.35f);  // 2.345f is a little above the half
    EXPECT_EQ(FloatExt::Round(7.5f, 0), 8.0f);
    EXPECT_EQ(FloatExt::Round(6.5f, 0), 6.0f);
}

TEST(FloatExtConvert, VectorsAndColoursFromFloats) {
    EXPECT_EQ(FloatExt::ToVector2(3.0f), (platform::Vector2{3, 3}));
    const std::array<float, 2> pair{1, 2};
    EXPECT_EQ(FloatExt::ToVector2(std::span<const float>(pair)), (platform::Vector2{1, 2}));
    const std::array<float, 1> single{4};
    EXPECT_THROW(FloatExt::ToVector2(std::span<const float>(single)), std::out_of_range);

    // The vector overload is more lenient than the span one: a single element leaves y at 0, and
    // just an empty vector throws.
    EXPECT_EQ(FloatExt::ToVector2(std::vector<float>{3}), (platform::Vector2{3, 0}));
    EXPECT_EQ(FloatExt::ToVector2(std::vector<float>{1, 2, 3}), (platform::Vector2{1, 2}));
    EXPECT_THROW(FloatExt::ToVector2(std::vector<float>{}), std::out_of_range);

    EXPECT_EQ(FloatExt::ToColor(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}), (platform::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // All four channels are required; a missing alpha is not filled in.
    EXPECT_THROW(FloatExt::ToColor(std::vector<float>{1, 1, 1}), std::out_of_range);
}

TEST(FloatExtAngles, WrapAngleKeepsTheSignOfTheRemainder) {
    struct Case {
        float angle, expected;
    };
    // The remainder after division by 360 keeps its sign, and a full turn is taken off only above
    // 180. So 190 becomes -170 and 540 leaves 180, but -190 stays -190 and is not folded up to
    // 170.
    for (const Case& c : std::vector<Case>{
             {190, -170},
             {180, 180},
             {540, 180},
             {-190, -190},
             {370, 10},
             {-370, -10},
             {360, 0},
             {181, -179},
             {0, 0},
         }) {
        EXPECT_FLOAT_EQ(FloatExt::WrapAngle(c.angle), c.expected) << c.angle;
    }
}

TEST(FloatExtAngles, AngleBetweenFoldsIntoAFullTurn) {
    struct Case {
        float x, y, offset, expected;
    };
    // The direction of (x, y) is measured from the positive x axis, then the offset is added and
    // the sum brought into one turn: 0 - 90 gives 270, and 0 + 450 gives 90.
    for (const Case& c : std::vector<Case>{
             {1, 0, 0, 0},
             {0, 1, 0, 90},
             {-1, 0, 0, 180},
             {0, -1, 0, 270},
             {1, 0, -90, 270},
             {1, 0, 450, 90},
             {1, 1, 0, 45},
         }) {
        EXPECT_NEAR(FloatExt::AngleBetween(c.x, c.y, c.offset), c.expected, 1e-3)
            << c.x << ", " << c.y << " + " << c.offset;
    }
}

TEST(FloatExtNearest, TiesKeepTheEarlierElement) {
    EXPECT_EQ(FloatExt::GetNearestPointf(5, std::vector<float>{4, 6}), 4);
    // 6 and 4 are both 1 away from 5, so with the order reversed the answer changes to 6.
    EXPECT_EQ(FloatExt::GetNearestPointf(5, std::vector<float>{10, 6, 4}), 6);
    EXPECT_EQ(FloatExt::GetNearestPointf(-1, std::vector<float>{3}), 3);
    EXPECT_THROW(FloatExt::GetNearestPointf(1, std::vector<float>{}), std::out_of_range);
}

TEST(FloatExtRandom, DrawsFromTheSharedGeneratorWithBothEndsIncluded) {
    platform::Random::InitState(99);
    const float first = FloatExt::Random(2.0f, 3.0f);
    // The same seed must repeat the first draw, which shows that the numbers come from the
    // platform generator.
    platform::Random::InitState(99);
    EXPECT_EQ(FloatExt::Random(2.0f, 3.0f), first);
    for (int i = 0; i < 1000; ++i) {
        const float r = FloatExt::Random(2.0f, 3.0f);
        ASSERT_TRUE(r >= 2.0f && r <= 3.0f) << r;
        // With one argument the range is symmetric about zero: 0.5 means -0.5 to 0.5.
        const float s = FloatExt::Random(0.5f);
        ASSERT_TRUE(s >= -0.5f && s <= 0.5f) << s;
    }
    EXPECT_EQ(FloatExt::Half(3.0f), 1.5f);
    EXPECT_EQ(FloatExt::Multiply(3.0f, -2.0f), -6.0f);
}

}  // namespace
