/*
 * Checks movement along a line of points, first for one segment and then for a whole path. A path
 * of n points is cut into n - 1 segments, each with its own progress from 0 to 1, and Moving
 * advances the current segment until it reports its end, then hands over to its neighbour.
 * SetProgress places the path by a world position instead, and later moves go on from there. Paths
 * too short to have a segment must stay still.
 */
#include "framework/containers/c_pathwayable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/values/waypoint.h"

using platform::Vector2;

namespace {

TEST(WaypointTest, ForwardsEndsPastOneBackwardsIsTwiceAsFast) {
    struct Case {
        float startProgress;
        bool backwards;
        std::vector<bool> results;
        std::vector<float> progress;
    };
    // Speed is progress per second, whatever the segment's length. Forwards, 0.5 for one second
    // goes 0, 0.5, 1, and the third step would pass 1, so it clamps and returns false. Backwards
    // the step is 1.0, so both 1 and 0.5 end at 0 in one call, and merely reaching 0 already
    // returns false.
    const std::vector<Case> cases = {
        {0, false, {true, true, false}, {0.5f, 1, 1}},
        {1, true, {false}, {0}},
        {0.5f, true, {false}, {0}},
        {0.5f, false, {true, false}, {1, 1}},  // lands exactly on 1: still true
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startProgress << (c.backwards ? " back" : " fwd"));
        Waypoint w({0, 0}, {10, 0}, 0.5f);
        w.Progress = c.startProgress;
        for (size_t i = 0; i < c.results.size(); ++i) {
            EXPECT_EQ(w.Moving(1.0f, c.backwards), c.results[i]) << "step " << i;
            EXPECT_EQ(w.Progress, c.progress[i]);
            EXPECT_EQ(w.Cur, Vector2(10 * c.progress[i], 0));
        }
    }
    Waypoint w({2, 2}, {4, 6}, 1);
    w.Moving(0.5f, false);
    w.Reset();
    EXPECT_EQ(w.Progress, 0.0f);
    EXPECT_EQ(w.Cur, Vector2(2, 2));
    // Mid is halfway between the segment's two ends and does not depend on progress.
    EXPECT_EQ(w.Mid(), Vector2(3, 4));
}

TEST(CPathwayableTest, WalksSegmentAfterSegmentAndBack) {
    CPathwayable path({{0, 0}, {10, 0}, {10, 10}}, 0.5f);
    ASSERT_EQ(path.wayPoints().size(), 2u);
    struct Step {
        bool backwards;
        bool result;
        Vector2 cur;
        int idx;
    };
    // The step in which a segment ends only changes the index: the third step stays at (10, 0) and
    // segment 1 starts moving in the fourth. At the last segment there is no neighbour to go to,
    // so the path itself returns false and the index stays.
    const std::vector<Step> steps = {
        {false, true, {5, 0}, 0},    {false, true, {10, 0}, 0},
        {false, true, {10, 0}, 1},   // segment 0 is done: on to the next
        {false, true, {10, 5}, 1},   {false, true, {10, 10}, 1},
        {false, false, {10, 10}, 1},  // the end of the path
        {true, true, {10, 0}, 0},     // back along segment 1 in one step, then over to segment 0
        {true, false, {0, 0}, 0},     // segment 0 resumes from its own progress (1) and ends the path
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(path.Moving(1.0f, steps[i].backwards), steps[i].result);
        EXPECT_EQ(path.Cur, steps[i].cur);
        EXPECT_EQ(path.curIdx(), steps[i].idx);
    }
    path.Reset();
    EXPECT_EQ(path.curIdx(), 0);
    EXPECT_EQ(path.wayPoints()[1].Progress, 0.0f);
}

TEST(CPathwayableTest, SetProgressPicksTheNearestSegmentByItsMidpoint) {
    CPathwayable path({{0, 0}, {10, 0}, {10, 10}}, 1.0f);
    path.SetProgress({10, 7});
    // (10, 7) is 2 away from the midpoint (10, 5) but about 8.6 from (5, 0), so segment 1 is
    // chosen, and 7 of its 10 units give 0.7.
    EXPECT_EQ(path.curIdx(), 1);
    EXPECT_FLOAT_EQ(path.wayPoints()[1].Progress, 0.7f);
    EXPECT_EQ(path.wayPoints()[0].Progress, 0.0f);
    // Past the end clamps to 1.
    path.SetProgress({10, 30});
    EXPECT_EQ(path.curIdx(), 1);
    EXPECT_EQ(path.wayPoints()[1].Progress, 1.0f);
    // Equally near both midpoints (5, 0) and (10, 5): the first wins.
    path.SetProgress({10, 0});
    EXPECT_EQ(path.curIdx(), 0);
    EXPECT_EQ(path.wayPoints()[0].Progress, 1.0f);
    // Walking goes on from the placed progress.
    path.SetProgress({4, 0});
    EXPECT_TRUE(path.Moving(0.1f, false));
    // Placing at (4, 0) set progress 0.4, and 0.1 seconds at speed 1 makes it 0.5, which is x = 5.
    EXPECT_NEAR(path.Cur.x, 5.0f, 1e-5f);
}

TEST(CPathwayableTest, DegeneratePathsNeverMoveOrProduceNaN) {
    struct Case {
        std::vector<Vector2> points;
        Vector2 rest;
    };
    // No points and a single point both give no segments. With one point the path rests on it,
    // otherwise on the origin.
    for (const Case& c : {Case{{}, {0, 0}}, Case{{{3, 4}}, {3, 4}}}) {
        SCOPED_TRACE(c.points.size());
        CPathwayable path(c.points, 1.0f);
        EXPECT_TRUE(path.wayPoints().empty());
        EXPECT_FALSE(path.Moving(0.5f, false));
        EXPECT_FALSE(path.Moving(0.5f, true));
        path.SetProgress({1, 1});
        EXPECT_EQ(path.GetNearestPoint({1, 1}), nullptr);
        path.Reset();
        EXPECT_EQ(path.Cur, c.rest);
    }
    // A zero-length segment: placing on it gives progress 0, walking it stays on its point.
    CPathwayable path({{2, 2}, {2, 2}, {6, 2}}, 1.0f);
    path.SetProgress({1, 2});
    // (1, 2) is 1 away from the zero-length segment's midpoint (2, 2) and 3 from (4, 2), the
    // midpoint of the next.
    EXPECT_EQ(path.curIdx(), 0);
    EXPECT_EQ(path.wayPoints()[0].Progress, 0.0f);
    EXPECT_TRUE(path.Moving(0.5f, false));
    EXPECT_EQ(path.Cur, Vector2(2, 2));
    // Progress still takes its full second on a segment without length, so two half-second steps
    // bring it to 1 and the third one hands over.
    EXPECT_TRUE(path.Moving(0.5f, false));
    EXPECT_TRUE(path.Moving(0.5f, false));  // over to the real segment
    EXPECT_TRUE(path.Moving(0.5f, false));
    EXPECT_EQ(path.Cur, Vector2(4, 2));
}

}  // namespace
