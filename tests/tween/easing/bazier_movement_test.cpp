/*
 * Checks BazierMovement, which carries a point from start to target, along a curve if control
 * points are given, and reports through OnLerp and OnDone. Each update advances a counter and
 * reports a position; OnDone comes one update after the target was reported, and the mover is idle
 * from then on. The static GetPosition is tested on its own for the curve arithmetic.
 */
#include "tween/easing/bazier_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using platform::Vector2;

namespace {

TEST(BazierMovementTest, ReportsEachPointThenDoneOneUpdateAfterTheTarget) {
    BazierMovement m({0, 0}, {4, 0}, {});
    std::vector<Vector2> points;
    int done = 0;
    m.OnLerp = [&](Vector2 p) { points.push_back(p); };
    m.OnDone = [&] { ++done; };
    // With no control points the path is a straight line, and each of these updates covers a
    // quarter of it.
    for (int k = 0; k < 4; ++k) m.UpdateBazierMovement(0.1f);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], Vector2(1, 0));
    EXPECT_EQ(points[3], Vector2(4, 0));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(m.BazierCtr(), 1.0f);
    m.UpdateBazierMovement(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m.BazierCtr(), -1.0f);
    EXPECT_FALSE(m.path().has_value());
    // Once finished, a further update must report no point and no second completion.
    m.UpdateBazierMovement(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(points.size(), 4u);
}

TEST(BazierMovementTest, DeCasteljauPointsAlongQuadraticAndCubicCurves) {
    const std::vector<Vector2> quad = {{0, 0}, {1, 2}, {2, 0}};
    // At 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 * 1 + 0.25 * 2 = 1 and y is 0.5 * 2 =
    // 1.
    EXPECT_EQ(BazierMovement::GetPosition(quad, 0.5f), Vector2(1, 1));
    EXPECT_EQ(BazierMovement::GetPosition(quad, -3.0f), Vector2(0, 0));  // clamped
    EXPECT_EQ(BazierMovement::GetPosition(quad, 7.0f), Vector2(2, 0));
    const std::vector<Vector2> cubic = {{0, 0}, {0, 3}, {3, 3}, {3, 0}};
    // (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3 at t = 0.25
    const Vector2 p = BazierMovement::GetPosition(cubic, 0.25f);
    EXPECT_NEAR(p.x, 3 * 0.75f * 0.0625f * 3 + 0.015625f * 3, 1e-6f);
    EXPECT_NEAR(p.y, 3 * 0.5625f * 0.25f * 3 + 3 * 0.75f * 0.0625f * 3, 1e-6f);
    // No points give the origin, and a single point is its own curve.
    EXPECT_EQ(BazierMovement::GetPosition({}, 0.5f), Vector2(0, 0));
    EXPECT_EQ(BazierMovement::GetPosition(std::vector<Vector2>{{5, 6}}, 0.5f), Vector2(5, 6));
}

TEST(BazierMovementTest, NonPositiveLengthIsAnInstantMoveThatStillFinishes) {
    // NaN is listed because every ordered comparison with it is false, so a plain test for length
    // <= 0 would let it through.
    for (float length : {0.0f, -0.5f, NAN}) {
        BazierMovement m({0, 0}, {2, 2}, {{1, 5}});
        m.m_curveLength = length;
        std::vector<Vector2> points;
        int done = 0;
        m.OnLerp = [&](Vector2 p) { points.push_back(p); };
        m.OnDone = [&] { ++done; };
        // Even with no time passing, the first update jumps to the target, skipping the curve
        // through (1, 5), and the second reports done.
        m.UpdateBazierMovement(0.0f);
        m.UpdateBazierMovement(0.0f);
        ASSERT_EQ(points.size(), 1u) << length;
        EXPECT_EQ(points[0], Vector2(2, 2));
        EXPECT_EQ(done, 1) << length;
    }
}

// OnDone destroys the mover while its update is still on the call stack, so that update must not
// touch a member once the callback returns.
TEST(BazierMovementTest, OwnerMayDropTheMoverInItsCallbacks) {
    auto m = std::make_unique<BazierMovement>(Vector2{0, 0}, Vector2{1, 1}, std::vector<Vector2>{});
    m->m_curveLength = 0.1f;
    bool done = false;
    m->OnDone = [&] {
        done = true;
        m.reset();
    };
    while (m) m->UpdateBazierMovement(0.1f);
    EXPECT_TRUE(done);
}

}  // namespace
