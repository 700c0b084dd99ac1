// The mansion's billiard table as a child plays it: a tap sends a resting ball rolling, balls
// slow down and turn at the cushions, and meetings hand the speed on once per pair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/rides/zov_billiard_ball.h"
#include "props/rides/zov_billiard_table.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;

// Sets up exact situations on the table, lets frames run and checks speeds, positions and sounds.
// SetUp opens the location and keeps the table, the three balls and half the surface's width;
// tests then thin out the balls with Keep and position them with Place. The expected numbers rest
// on friction taking 2 units per second off a rolling ball, a thirtieth per frame at 60 frames a
// second, and on a ball's centre stopping one radius short of the surface's edge. Sounds outlast
// the events that start them, so several tests wait for silence before they count new ones.
class BilliardsTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override {
        Open("ferla5_rich1");
        table = Get<ZovBilliardTable>("BilliardTable");
        ASSERT_TRUE(table);
        for (const char* name : {"f5rch1BallWhite", "f5rch1BallRed", "f5rch1BallBlue"}) {
            Node* n = Prop(std::string("BilliardTable/Parts/BilliardSurfaceCol/") + name);
            ASSERT_TRUE(n) << name;
            balls.push_back(n->GetComponent<ZovBilliardBall>());
            ASSERT_TRUE(balls.back());
        }
        half = Prop("BilliardTable/Parts/BilliardSurfaceCol")->GetComponent<platform::BoxCollider2D>()->size().x / 2;
    }
    // Sets x in the parent surface's own coordinates and keeps y and z, so the ball stays at its
    // height. Speed carries no sign: direction is -1 for left, 1 for right and 0 at rest.
    static void Place(ZovBilliardBall* ball, float x, float speed, int direction) {
        Node* n = ball->Owner()->node();
        n->SetLocalPosition({x, n->localPosition().y, n->localPosition().z});
        ball->SetSpeed(speed);
        ball->SetDirection(direction);
    }
    // Leaves only the first `keep` balls on the table.
    void Keep(size_t keep) {
        // Removed balls leave the table's list but stay in `balls`, so a test must use only the
        // indexes below `keep` afterwards.
        for (size_t i = keep; i < balls.size(); ++i) table->RemoveBall(balls[i]);
    }

    ZovBilliardTable* table = nullptr;
    std::vector<ZovBilliardBall*> balls;
    float half = 0;
};

TEST_F(BilliardsTest, TheBallsLieOnTheTableFromTheStartAndTheSceneLogsNoWarning) {
    EXPECT_EQ(table->Balls().size(), 3u);
    for (ZovBilliardBall* b : balls) {
        EXPECT_EQ(b->Table(), table);
        EXPECT_TRUE(b->Surface());
        EXPECT_NEAR(b->Radius(), 0.18f, 1e-4);
        EXPECT_EQ(b->Speed(), 0);
    }
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(BilliardsTest, ATapSendsOneRestingBallRollingAndIsSilentWhileEveryBallRolls) {
    TapAt(Prop("BilliardTable/Parts/TapArea"));
    int rolling = 0;
    for (ZovBilliardBall* b : balls)
        if (b->Speed() > 0) {
            ++rolling;
            EXPECT_GT(b->Speed(), 9.5f);
            EXPECT_NE(b->Direction(), 0);
        }
    EXPECT_EQ(rolling, 1);
    EXPECT_EQ(Sounding("billiard"), 1);
    EXPECT_GE(Sounding("ballHit"), 1);

    for (ZovBilliardBall* b : balls) Place(b, b->LocalX(), 0, 0);
    // Waits out the sounds of the first tap, which would otherwise be counted as coming from the
    // second.
    ASSERT_TRUE(RunUntil([&] { return Sounding("billiard") == 0 && Sounding("ballHit") == 0; }, 120));
    // Same way, same speed, well apart: none catches another before the tap.
    Place(balls[0], -0.6f, 1, 1);
    Place(balls[1], 0.0f, 1, 1);
    Place(balls[2], 0.6f, 1, 1);
    TapAt(Prop("BilliardTable/Parts/TapArea"));
    EXPECT_EQ(Sounding("billiard"), 0);
    EXPECT_EQ(Sounding("ballHit"), 0);
    // Placed at speed 1, a ball below 1 has met friction alone; a tap that counted would leave one
    // above 9.5.
    for (ZovBilliardBall* b : balls) EXPECT_LT(b->Speed(), 1.0f);
}

TEST_F(BilliardsTest, ALoneBallRollsFiveSecondsBetweenTheCushionsAndALongFrameNeverTakesItThrough) {
    Keep(1);
    ZovBilliardBall* ball = balls[0];
    Place(ball, 0, 10, 1);
    int frames = 0, turns = 0, last = 1;
    // At 2 units per second lost, speed 10 lasts 5 seconds, or 300 frames; the cap of 400 ends the
    // loop if the ball never stops.
    while (ball->Speed() > 0 && frames < 400) {
        Run(1);
        ++frames;
        EXPECT_LE(std::abs(ball->LocalX()), half - ball->Radius() + 1e-4);
        // Direction 0 marks the stop and not a turn, so it is neither counted nor stored in
        // `last`.
        if (ball->Direction() != 0 && ball->Direction() != last) ++turns;
        if (ball->Direction() != 0) last = ball->Direction();
    }
    EXPECT_NEAR(frames, 300, 2);
    EXPECT_EQ(ball->Direction(), 0);
    EXPECT_GE(turns, 10);  // 25 units rolled on a 1.44-unit line

    Place(ball, 0, 10, 1);
    ASSERT_TRUE(RunUntil([&] { return Sounding("tableHit") == 0; }, 120));
    // A step of a whole second would carry the ball far past the 1.44-unit line, yet it must end
    // at the cushion, turned round, after a single hit. The speed is 10 - 2 * 1 = 8 only if no
    // other frame has run since Place.
    ball->UpdateComponent(1.0f);
    EXPECT_NEAR(ball->LocalX(), half - ball->Radius(), 1e-4);
    EXPECT_EQ(ball->Direction(), -1);
    EXPECT_NEAR(ball->Speed(), 8, 1e-4);
    EXPECT_EQ(Sounding("tableHit"), 1);
    ball->UpdateComponent(1.0f);
    EXPECT_NEAR(ball->LocalX(), ball->Radius() - half, 1e-4);
    EXPECT_EQ(ball->Direction(), 1);
}

// Start and outcome for two balls: suffix 1 belongs to balls[0], suffix 2 to balls[1]. The
// expected speeds leave friction out, and the checks allow for it.
struct Meeting {
    const char* name;
    float x1, speed1;
    int dir1;
    float x2, speed2;
    int dir2;
    // Speeds and directions just after the first settled meeting.
    float after1;
    int afterDir1;
    float after2;
    int afterDir2;
};

// Balls that meet swap speed and direction. When both are moving, each can find the other, and
// settling the pair twice would undo the swap: 5 and 3 become 3 and 5, then 5 and 3 again.
TEST_F(BilliardsTest, MeetingsHandTheSpeedOnOncePerPair) {
    const Meeting cases[] = {
        {"rolling into resting", -0.6f, 5, 1, 0.0f, 0, 0, 0, 0, 5, 1},
        {"resting hit from the right", 0.0f, 0, 0, 0.6f, 4, -1, 4, -1, 0, 0},
        {"head-on, found by both", -0.6f, 5, 1, 0.6f, 3, -1, 3, -1, 5, 1},
        {"catching up", -0.6f, 6, 1, 0.0f, 2, 1, 2, 1, 6, 1},
    };
    Keep(2);
    for (const Meeting& c : cases) {
        SCOPED_TRACE(c.name);
        Place(balls[0], c.x1, c.speed1, c.dir1);
        Place(balls[1], c.x2, c.speed2, c.dir2);
        // A meeting shows as a jump in speed: friction alone takes off a thirtieth per frame.
        float last1 = c.speed1, last2 = c.speed2;
        // Compares with the speeds of the previous call and then stores the new ones, so it has to
        // run once per frame. The limit of 0.2 lies between a frame's friction, 0.033, and the
        // smallest swap in the table, 2.
        auto met = [&] {
            const bool jumped =
                std::abs(balls[0]->Speed() - last1) > 0.2f || std::abs(balls[1]->Speed() - last2) > 0.2f;
            last1 = balls[0]->Speed();
            last2 = balls[1]->Speed();
            return jumped;
        };
        ASSERT_TRUE(RunUntil(met, 60));
        // Friction ran for a few frames before the meeting.
        EXPECT_NEAR(balls[0]->Speed(), c.after1, 0.3f);
        EXPECT_EQ(balls[0]->Direction(), c.afterDir1);
        EXPECT_NEAR(balls[1]->Speed(), c.after2, 0.3f);
        EXPECT_EQ(balls[1]->Direction(), c.afterDir2);
        EXPECT_EQ(table->PendingCollisions(), 0u);
        EXPECT_GE(Sounding("ballHit"), 1);
        Run(10);  // apart again, no second swap
        // Ten frames of friction cost a third, and the floor at 0 is for the ball left resting. A
        // second swap would shift the speeds by about 2 or more, well outside the tolerance.
        EXPECT_NEAR(balls[0]->Speed(), std::max(0.0f, c.after1 - 0.35f), 0.3f);
        EXPECT_NEAR(balls[1]->Speed(), std::max(0.0f, c.after2 - 0.35f), 0.3f);
    }
}

TEST_F(BilliardsTest, BallsDroppedOverlappingRollApartInsteadOfSwappingEveryFrame) {
    Keep(2);
    Place(balls[0], 0.0f, 1.5f, -1);  // rolls about 0.56 units, short of the cushion
    // Centres 0.2 apart overlap, as two radii make 0.36, but ball 0 is already leaving. Swapping
    // here would send ball 1 after it, still overlapping, so distance alone must not count as a
    // meeting.
    Place(balls[1], 0.2f, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Sounding("ballHit") == 0; }, 120));
    ASSERT_TRUE(RunUntil([&] { return balls[0]->Speed() == 0; }, 120));
    EXPECT_EQ(balls[1]->Speed(), 0);
    EXPECT_NEAR(balls[1]->LocalX(), 0.2f, 1e-4);
    // Stopping distance is speed squared over twice the friction: 2.25 / 4 = 0.56.
    EXPECT_NEAR(balls[0]->LocalX(), -0.56f, 0.03f);
    EXPECT_EQ(Sounding("ballHit"), 0);
}

TEST_F(BilliardsTest, ABallOnAnotherSurfaceOfTheTableIsNeverMet) {
    Keep(2);
    Node* floor = Prop("Floor/Parts/FloorSurfaceCol");
    ASSERT_TRUE(floor);
    Node* other = balls[1]->Owner()->node();
    other->SetParent(floor, false);
    table->AddBall(balls[1]);
    // Guards the setup. The two x values below are local to different parents, so -0.6 and 0 would
    // pass for neighbours if surfaces were not compared.
    ASSERT_NE(balls[1]->Surface(), balls[0]->Surface());
    Place(balls[1], 0.0f, 0, 0);
    Place(balls[0], -0.6f, 5, 1);
    Run(20);
    EXPECT_EQ(balls[1]->Speed(), 0);
    // Unhindered, 20 frames carry the ball about 1.55 units: 1.32 to the right cushion, then back
    // to roughly 0.5. A meeting would have stopped it near -0.36.
    EXPECT_GT(balls[0]->LocalX(), 0.3f);
}

TEST_F(BilliardsTest, ABallPickedUpStopsAtOnceAndJoinsTheTableAgainWhenDroppedOnIt) {
    ZovBilliardBall* ball = balls[0];
    Place(ball, -0.6f, 0.3f, 1);
    Node* n = ball->Owner()->node();
    auto screen = [](float x, float y) { return platform::Vector2{640 + 72 * x, 360 + 72 * y}; };
    const float x = n->position().x, y = n->position().y;
    platform::Input::Of(app).PointerDown(0, screen(x, y));
    Run(1);
    for (int i = 1; i <= 10; ++i) {
        platform::Input::Of(app).PointerMove(0, screen(x, y + 0.15f * i));
        Run(1);
    }
    EXPECT_EQ(ball->Table(), nullptr);
    EXPECT_EQ(ball->Speed(), 0);
    EXPECT_EQ(ball->Direction(), 0);
    EXPECT_EQ(table->Balls().size(), 2u);
    Run(20);
    platform::Input::Of(app).PointerUp(0, screen(x, y + 1.5f));
    Run(60);
    EXPECT_EQ(ball->Table(), table);
    EXPECT_TRUE(ball->Surface());
    EXPECT_EQ(table->Balls().size(), 3u);
    EXPECT_EQ(ball->Speed(), 0);
}

}  // namespace
