/*
 * Checks the easing functions against a table of reference values, at their end points and outside
 * the usual range. GetEasing picks a curve by its Easing value, while nested families such as
 * Quadratic and Back offer the same curves directly, and the tests hold both routes to the same
 * results. Sinusoidal is reached only through its family here, so it is compared with its own
 * formula.
 */
#include "tween/easing/c_easings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// One curve and its expected values; the position in the array decides which t a value belongs to.
struct Row {
    Easing easing;
    std::array<float, 5> at;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Reference values of the published curves, worked out independently in double precision.
const Row kCurves[] = {
    {Easing::Linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
    {Easing::InQuad, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
    {Easing::OutQuad, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
    {Easing::InOutQuad, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
    {Easing::InCubic, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
    {Easing::OutCubic, {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f}},
    {Easing::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f}},
    {Easing::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.3164062f, 0.6561f}},
    {Easing::OutQuart, {0.3439f, 0.6835938f, 0.9375f, 0.9960938f, 0.9999f}},
    {Easing::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.96875f, 0.9992f}},
    {Easing::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.1767767f, 0.5f}},
    {Easing::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9944757f, 0.9980469f}},
    {Easing::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.9980469f}},
    {Easing::InCirc, {0.005012563f, 0.03175416f, 0.1339746f, 0.3385622f, 0.5641101f}},
    {Easing::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
    {Easing::InOutCirc, {0.01010205f, 0.0669873f, 0.5f, 0.9330127f, 0.9898979f}},
    {Easing::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.2373047f, 0.59049f}},
    {Easing::OutQuint, {0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.99999f}},
    {Easing::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.984375f, 0.99984f}},
    {Easing::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.5273438f, 0.924375f}},
    {Easing::OutBounce, {0.075625f, 0.4726562f, 0.765625f, 0.9726562f, 0.988125f}},
    {Easing::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f}},
    {Easing::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.1825903f, 0.591172f}},
    {Easing::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.064137f, 1.014314f}},
    {Easing::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.099682f, 1.037519f}},
};

TEST(CEasingsTest, EveryCurveMatchesKnownValuesAndRunsFromZeroToOne) {
    // Must stay in step with the order of Row::at, since both are read with the same index.
    const float ts[] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    // Pins the table size, so a row lost in an edit fails the test instead of quietly going
    // unchecked.
    ASSERT_EQ(std::size(kCurves), 25u);
    for (const Row& row : kCurves) {
        const int n = static_cast<int>(row.easing);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(CEasings::GetEasing(ts[i], row.easing), row.at[i], 2e-6f) << "easing " << n << " t " << ts[i];
        // Only the ends are fixed at 0 and 1. In between the Back curves leave that range, such as
        // InBack at 0.25 with about -0.064 and OutBack at 0.5 with about 1.088.
        EXPECT_NEAR(CEasings::GetEasing(0.0f, row.easing), 0.0f, 1e-6f) << "easing " << n;
        EXPECT_NEAR(CEasings::GetEasing(1.0f, row.easing), 1.0f, 1e-6f) << "easing " << n;
    }
}

TEST(CEasingsTest, ExactPointsAndValuesOutsideTheList) {
    EXPECT_EQ(CEasings::GetEasing(0.5f, Easing::InOutQuad), 0.5f);
    // Worked out as 1 - (1 - 0.25)^2 = 1 - 0.5625, which a float holds exactly, so plain equality
    // is fair.
    EXPECT_EQ(CEasings::GetEasing(0.25f, Easing::OutQuad), 0.4375f);
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::OutBounce), 1.0f);
    // The bare power formula misses its end points: InExpo would start near 0.00098 and InOutExpo
    // at half of that. A tween using such a value would not begin or finish exactly on its
    // authored numbers.
    EXPECT_EQ(CEasings::GetEasing(0.0f, Easing::InExpo), 0.0f);  // exactly, not 2^-10
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::OutExpo), 1.0f);
    EXPECT_EQ(CEasings::GetEasing(0.0f, Easing::InOutExpo), 0.0f);
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::InOutExpo), 1.0f);
    // Values that name no curve fall back to linear, giving t back unchanged. The table has 25
    // curves, and 25 is tried as a number just past them.
    for (int other : {25, -1, 1000}) EXPECT_EQ(CEasings::GetEasing(0.3f, static_cast<Easing>(other)), 0.3f);
    // The curve first pulls back below zero, so callers that need a value within 0 to 1 have to
    // clamp it themselves.
    EXPECT_NEAR(CEasings::GetEasing(0.2f, Easing::InBack), -0.0465f, 1e-4f);
    // Not clamped: progress past the end goes on along the curve.
    EXPECT_NEAR(CEasings::GetEasing(2.0f, Easing::InQuad), 4.0f, 1e-6f);
}

TEST(CEasingsTest, FamiliesAgreeWithTheSelectorAndSinusoidalHasItsOwnCurve) {
    // The samples include both ends, points on either side of the middle, and 0.5 itself, where
    // the two halves of an InOut curve meet.
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_FLOAT_EQ(CEasings::Quadratic::InOut(t), CEasings::GetEasing(t, Easing::InOutQuad));
        EXPECT_FLOAT_EQ(CEasings::Cubic::Out(t), CEasings::GetEasing(t, Easing::OutCubic));
        EXPECT_FLOAT_EQ(CEasings::Circular::InOut(t), CEasings::GetEasing(t, Easing::InOutCirc));
        EXPECT_FLOAT_EQ(CEasings::Exponential::InOut(t), CEasings::GetEasing(t, Easing::InOutExpo));
        EXPECT_FLOAT_EQ(CEasings::Back::InOut(t), CEasings::GetEasing(t, Easing::InOutBack));
        EXPECT_FLOAT_EQ(CEasings::Bounce::InOut(t), CEasings::GetEasing(t, Easing::InOutBounce));
    }
    // In is 1 - cos(t * pi / 2); at 0.5 the angle is 45 degrees, whose cosine is the square root
    // of 0.5, giving about 0.293.
    EXPECT_NEAR(CEasings::Sinusoidal::In(0.5f), 1.0f - std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(CEasings::Sinusoidal::Out(0.5f), std::sqrt(0.5f), 1e-6f);
    // InOut is (1 - cos(pi * t)) / 2, so t = 0.25 reaches the same 45 degrees and gives about
    // 0.146.
    EXPECT_NEAR(CEasings::Sinusoidal::InOut(0.25f), 0.5f * (1.0f - std::sqrt(0.5f)), 1e-6f);
    EXPECT_NEAR(CEasings::Sinusoidal::InOut(1.0f), 1.0f, 1e-6f);
}

}  // namespace
