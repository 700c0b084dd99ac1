/*
 * Checks the timing and value rules of the typed tweens, mostly on plain nodes moved through their
 * transform. Tests start a tween with Play or Start, step UpdateTween by hand and compare both the
 * values and the number of updates, so the one waiting update per segment and the separate end
 * update are part of what is pinned down. Chains, loops, pausing, stopping, fast-forward,
 * callbacks and tweens without a usable target each get their own case. The last two tests go
 * below the tween objects and step TweenLerper and TweenLerpData directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/test_app.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/typed/c_tween_color.h"
#include "tween/typed/c_tween_fade.h"
#include "tween/typed/c_tween_move.h"
#include "tween/typed/c_tween_number.h"
#include "tween/typed/c_tween_rotation.h"
#include "tween/typed/c_tween_scale.h"
#include "tween/typed/tween_lerp_data.h"
#include "tween/typed/tween_lerper.h"

using namespace platform;
using testing_support::AppTest;

namespace {

constexpr float kDt = 0.25f;

class TypedTweenTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }
    static Vector2 Pos(const Node* n) { return TransformExt::LocalPos(n); }
    // Angles read back folded, 270 as -90, which is why expected values above 180 have 360
    // subtracted.
    static float Angle(const Node* n) { return TransformExt::LocalRotation(n); }
    // Updates until the tween stops running; returns the number of updates, the last included.
    static int Run(ITween& t, float dt = kDt, int limit = 1000) {
        // Starts at 1 so that the update returning false is counted. A tween that is still running
        // after limit updates gives limit.
        int n = 1;
        while (t.UpdateTween(dt) && n < limit) ++n;
        return n;
    }
};

TEST_F(TypedTweenTest, ChainedByStepsWithDelayAndEasingsEndExactly) {
    Node* n = Node::Create("N");
    CTweenMove move("tw_path", TargetType::Transform, n,
                    {MoveData({0, 300}, 0.5f, TweenType::By, Easing::InQuad, 0.0f),
                     MoveData({500, 0}, 1.0f, TweenType::By, Easing::InOutCubic, 1.0f),
                     MoveData({0, -100}, 0.5f, TweenType::By, Easing::OutBounce, 0.0f)},
                    LoopData());
    move.Play();
    // Each segment: one waiting update (plus 4 more for the 1 s delay), then its moving updates
    // until the time passes the duration.
    std::vector<Vector2> seen;
    while (move.UpdateTween(kDt)) seen.push_back(Pos(n));
    // The By steps add up: (0, 300) + (500, 0) + (0, -100) = (500, 200), with no drift left by the
    // easings.
    EXPECT_EQ(Pos(n), Vector2(500, 200));
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vector2(0, 0));      // first wait
    EXPECT_EQ(seen[1], Vector2(0, 75));     // InQuad at 0.5 of 300
    EXPECT_EQ(seen[2], Vector2(0, 300));    // exactly the duration: still the last moving update
    EXPECT_EQ(seen[3], Vector2(0, 300));    // the end, written when the time passes it
    // The terms are wait and moves 3, end 1; then waits 5, moves 4, end 1; then wait and moves 3.
    // The delay takes five updates because 1.0 does not yet pass it and 1.25 does. The final end
    // update returns false and is not in seen.
    EXPECT_EQ(seen.size(), 3u + 1u + 5u + 4u + 1u + 2u + 1u);
    EXPECT_FALSE(move.IsPlaying());
}

TEST_F(TypedTweenTest, EachSegmentWaitsOneUpdateAndEndsWhenItsTimeIsPassed) {
    Node* n = Node::Create("N");
    CTweenMove move(n, Vector2{8, 0}, 0.3f, Easing::Linear, TargetType::Transform);
    move.Play();
    std::vector<float> xs;
    while (move.UpdateTween(0.1f)) xs.push_back(Pos(n).x);
    xs.push_back(Pos(n).x);
    // wait, 0.1, 0.2, 0.3 (0.1f summed thrice stays just above 0.3f?), end
    ASSERT_GE(xs.size(), 4u);
    EXPECT_EQ(xs[0], 0.0f);
    EXPECT_NEAR(xs[1], 8.0f / 3.0f, 1e-4f);
    EXPECT_EQ(xs.back(), 8.0f);
    // Summed frame time of the moving updates first exceeds 0.3 on the update that writes 8.
    float sum = 0;
    int moving = 0;
    while (!(sum / 0.3f > 1)) {
        sum += 0.1f;
        ++moving;
    }
    EXPECT_EQ(xs.size(), 1u + static_cast<size_t>(moving));
    EXPECT_EQ(move.TweenId(), "N");  // no id given: the object's name
}

TEST_F(TypedTweenTest, ZeroDurationEndsOnItsFirstInterpolatingUpdateEvenWithNoFrameTime) {
    // With a frame time of 0 the progress would be 0 / 0, so the end must not depend on that
    // division.
    for (float dt : {0.016f, 0.0f}) {
        Node* n = Node::Create("N");
        CTweenMove move(n, Vector2{3, 4}, 0.0f, Easing::InOutBack, TargetType::Transform);
        move.Play();
        EXPECT_TRUE(move.UpdateTween(0.016f));  // the wait
        EXPECT_EQ(Pos(n), Vector2(0, 0));
        EXPECT_FALSE(move.UpdateTween(dt)) << dt;
        EXPECT_EQ(Pos(n), Vector2(3, 4)) << dt;
    }
    // Looped, too: every pass ends at once and nothing becomes NaN.
    Node* n = Node::Create("L");
    // A loop count of 3 means three repeats after the first pass. The four passes go 0 to 90,
    // back, to 90 and back, ending at 0, with two updates each.
    CTweenRotation spin("tw_spin", TargetType::Transform, n, {RotationData(90, 0.0f, Easing::Linear, 0.0f)},
                        LoopData(3, Loop::Yoyo));
    spin.Play();
    const int updates = Run(spin, 0.016f);
    EXPECT_FALSE(std::isnan(Angle(n)));
    EXPECT_NEAR(Angle(n), 0.0f, 1e-3f);
    EXPECT_EQ(updates, 8);  // four passes of wait + end
}

TEST_F(TypedTweenTest, OvershootingEasingsStayBetweenTheSegmentEnds) {
    // These curves leave the range 0 to 1, below it near the start or above it near the end, so an
    // unclamped move would go under 10 or over 20.
    for (Easing e : {Easing::InBack, Easing::OutBack, Easing::InOutBack}) {
        Node* n = Node::Create("N");
        TransformExt::SetLocalPos(n, Vector2{10, 0});
        CTweenMove move(n, Vector2{20, 0}, 1.0f, e, TargetType::Transform);
        move.Play();
        while (move.UpdateTween(0.05f)) {
            EXPECT_GE(Pos(n).x, 10.0f);
            EXPECT_LE(Pos(n).x, 20.0f);
        }
    }
}

TEST_F(TypedTweenTest, YoyoReturnsToTheStartAndRestartEndsAtTheEnd) {
    struct Case {
        Loop type;
        // The angle expected after four passes: an even number of yoyo passes returns to 0, while
        // a restart pass finishes at 50.
        float end;
    } cases[] = {{Loop::Yoyo, 0.0f}, {Loop::Restart, 50.0f}};
    for (const Case& c : cases) {
        Node* n = Node::Create("N");
        auto spin = std::make_shared<CTweenRotation>("tw_spin", TargetType::Transform, n,
                                                     RotationData(50, 0.5f, Easing::Linear, 0.0f));
        spin->SetLoop(3, c.type).Start();
        std::vector<float> angles;
        while (spin->UpdateTween(kDt)) angles.push_back(Angle(n));
        EXPECT_NEAR(Angle(n), c.end, 1e-3f);
        // Each pass: wait, 25, 50 (at exactly the duration), end. Four passes.
        EXPECT_EQ(angles.size() + 1, 16u);
        // Four updates make a pass, so index 4 * pass + 2 is the one at exactly the duration: 2, 6
        // and 10 are the far ends of the first three passes.
        if (c.type == Loop::Yoyo) {
            EXPECT_NEAR(angles[2], 50, 1e-3f);
            EXPECT_NEAR(angles[6], 0, 1e-3f);
            EXPECT_NEAR(angles[10], 50, 1e-3f);
        } else {
            EXPECT_NEAR(angles[4], 0, 1e-3f);  // the second pass waits at the start again
        }
    }
}

TEST_F(TypedTweenTest, ChainedRotationStepsTurnFromThePreviousEnd) {
    Node* n = Node::Create("N");
    CTweenRotation to("tw_turn", TargetType::Transform, n,
                      {RotationData(270, 1.0f, Easing::Linear, 0.0f), RotationData(300, 1.0f, Easing::Linear, 0.0f)});
    to.Play();
    // Six updates finish the first segment: the wait, four moves at 0.25 to 1.0, and the end.
    for (int k = 0; k < 6; ++k) to.UpdateTween(kDt);  // first segment done: 270 reads -90
    EXPECT_NEAR(Angle(n), -90.0f, 1e-3f);
    to.UpdateTween(kDt);  // second segment waits at its start
    to.UpdateTween(kDt);
    // A quarter of the way from 270 to 300: 277.5, not a quarter of -90 to 300.
    EXPECT_NEAR(Angle(n), 277.5f - 360.0f, 1e-3f);
    Run(to);
    EXPECT_NEAR(Angle(n), -60.0f, 1e-3f);

    TransformExt::SetLocalRotation(n, 0);
    CTweenRotation by("tw_turn", TargetType::Transform, n,
                      {RotationData(270, TweenData(TimeData(1.0f))),
                       RotationData(10, TweenData(TweenType::By, Easing::Linear, TimeData(1.0f)))});
    by.Play();
    // Six updates for the first segment, one wait and one quarter step: 270 + 10 * 0.25 = 272.5.
    for (int k = 0; k < 8; ++k) by.UpdateTween(kDt);
    EXPECT_NEAR(Angle(n), 272.5f - 360.0f, 1e-3f);
    Run(by);
    EXPECT_NEAR(Angle(n), -80.0f, 1e-3f);
}

TEST_F(TypedTweenTest, FadeWithFlipStartsFromTheOppositeEnd) {
    Node* n = Node::Create("N");
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->SetColor(Color{1, 0, 0, 0.6f});
    CTweenFade in(n, 1.0f, 1.0f, TargetType::SpriteRenderer, true);
    in.Play();
    // Play itself must write the start alpha, before an update runs, and it ignores the 0.6 the
    // sprite had.
    EXPECT_EQ(sr->color().a, 0.0f);  // written at once
    in.UpdateTween(kDt);
    in.UpdateTween(kDt);
    EXPECT_NEAR(sr->color().a, 0.25f, 1e-6f);
    Run(in);
    EXPECT_EQ(sr->color().a, 1.0f);
    EXPECT_EQ(sr->color().r, 1.0f);

    // The opposite end of 0.2 is full alpha 1, not the complement 0.8.
    CTweenFade out(TargetType::SpriteRenderer, n, {FadeData(0.2f, 1.0f, Easing::Linear, 0.0f)}, true);
    sr->SetColor(Color{1, 1, 1, 0.1f});
    out.Play();
    EXPECT_EQ(sr->color().a, 1.0f);
    Run(out);
    EXPECT_NEAR(sr->color().a, 0.2f, 1e-6f);
}

TEST_F(TypedTweenTest, PlayRestartsFromWhereTheTargetIsAndStopKeepsIt) {
    Node* n = Node::Create("N");
    CTweenMove move(n, Vector2{10, 0}, 1.0f, Easing::Linear, TargetType::Transform);
    move.Play();
    // One wait and two moves reach half way, x = 5.
    for (int k = 0; k < 3; ++k) move.UpdateTween(kDt);
    EXPECT_EQ(Pos(n).x, 5.0f);
    // A second Play takes the current position as the new start, so the remaining 5 units are
    // spread over a full second again: a quarter of the way is 6.25.
    move.Play();  // from 5
    move.UpdateTween(kDt);
    EXPECT_EQ(Pos(n).x, 5.0f);
    move.UpdateTween(kDt);
    EXPECT_EQ(Pos(n).x, 5.0f + 5.0f * 0.25f);

    // The one-second delay keeps the tween waiting at the first update, so Stop comes before it
    // has moved.
    CTweenMove late("tw_late", TargetType::Transform, n, {MoveData({0, 0}, 1.0f, TweenType::To, Easing::Linear, 1.0f)});
    late.Play();
    late.UpdateTween(kDt);
    late.Stop();
    EXPECT_EQ(Pos(n).x, 5.0f + 5.0f * 0.25f);  // stopped in its wait: still at the segment start
    EXPECT_FALSE(late.IsPlaying());
    EXPECT_FALSE(late.UpdateTween(kDt));
}

TEST_F(TypedTweenTest, EndlessLoopsOnlyEndByFastForwardInTheirCurrentOrientation) {
    Node* n = Node::Create("N");
    CTweenMove bob("tw_bob", TargetType::Transform, n,
                   {MoveData({0, -1}, 0.5f, TweenType::To, Easing::InOutQuad, 0.0f),
                    MoveData({0, 0}, 0.5f, TweenType::To, Easing::InOutQuad, 0.0f)},
                   LoopData(-1, Loop::Yoyo));
    int done = 0;
    bob.SetCompleteCallback([&] { ++done; });
    bob.Play();
    // 500 steps of 0.05 are 25 seconds, many turns of the one-second chain, and the tween must
    // still report that it runs.
    for (int k = 0; k < 500; ++k) ASSERT_TRUE(bob.UpdateTween(0.05f));
    // Forwards the chain goes (0,-1) then back to (0,0); fast-forward writes the last segment's
    // end as it now runs.
    const auto* lerper = bob.tween().lerper();
    ASSERT_NE(lerper, nullptr);
    // Read before FastForward, so the expectation reflects the direction at that moment. Forwards
    // the last segment goes from -1 to 0 and ends at 0; with its ends swapped by a yoyo turn it
    // ends at -1.
    const float lastEnd = lerper->nodes().back().end()[1];
    bob.FastForward();
    EXPECT_EQ(Pos(n).y, lastEnd);
    EXPECT_FALSE(bob.IsPlaying());
    EXPECT_EQ(done, 0);  // neither FastForward nor Stop fires the tween's callback
}

TEST_F(TypedTweenTest, OwnCallbackFiresOnceWhenARunEndsByItself) {
    Node* n = Node::Create("N");
    auto move = std::make_shared<CTweenMove>(n, Vector2{1, 0}, 0.25f, Easing::Linear, TargetType::Transform);
    int done = 0;
    move->SetCompleteCallback([&] { ++done; }).Start();
    // The three updates are the wait, the move at exactly 0.25, and the end that fires the
    // callback.
    EXPECT_EQ(Run(*move), 3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(move->UpdateTween(kDt));
    EXPECT_EQ(done, 1);
    // A run cut short by Stop does not count as ending by itself, so the count stays at 1.
    move->Play();
    move->Stop();
    EXPECT_FALSE(move->UpdateTween(kDt));
    EXPECT_EQ(done, 1);
}

TEST_F(TypedTweenTest, PauseHoldsARunWithoutEndingIt) {
    Node* n = Node::Create("N");
    CTweenMove move(n, Vector2{10, 0}, 1.0f, Easing::Linear, TargetType::Transform);
    move.Play();
    move.UpdateTween(kDt);
    move.UpdateTween(kDt);
    move.tween().Pause();
    // A paused tween must keep returning true, or a caller would take it for finished. These ten
    // updates are longer than the whole move.
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(move.UpdateTween(kDt));
    EXPECT_EQ(Pos(n).x, 2.5f);
    EXPECT_TRUE(move.IsPlaying());
    move.tween().Resume();
    move.UpdateTween(kDt);
    // Paused time is not counted: the next step goes from a quarter to a half, 2.5 to 5.
    EXPECT_EQ(Pos(n).x, 5.0f);
}

TEST_F(TypedTweenTest, EmptyStepsAndMissingTargetsEndAtOnceSoChunksComplete) {
    Node* n = Node::Create("N");
    TransformExt::SetLocalPos(n, Vector2{2, 2});
    std::vector<std::shared_ptr<ITween>> nothing = {
        std::make_shared<CTweenMove>(n, std::vector<MoveData>{}, TargetType::Transform),
        std::make_shared<CTweenColor>("tw_c", TargetType::Transform, n, std::vector<ColorData>{}),
        // A kind the target class does not serve: no target at all.
        std::make_shared<CTweenNumber>("tw_n", TargetType::Transform, n, NumberData(0, 10, Easing::Linear, TimeData(1.0f))),
        std::make_shared<CTweenFade>(n, 0.0f, 1.0f, TargetType::Transform, false),
        // An unknown target kind.
        std::make_shared<CTweenMove>(n, Vector2{9, 9}, 1.0f, Easing::Linear, static_cast<TargetType>(42)),
    };
    for (auto& t : nothing) {
        int own = 0;
        // Only the two move tweens get their own callback here. It captures own by reference, so
        // it must not fire after this iteration.
        if (auto* move = dynamic_cast<CTweenMove*>(t.get())) move->SetCompleteCallback([&] { ++own; });
        t->Play();
        EXPECT_FALSE(t->IsPlaying());
        CTweenChainer c;
        c.Add(t);
        int fired = 0;
        c.PlayOnly({t}, [&] { ++fired; });
        EXPECT_FALSE(c.Update(kDt));
        EXPECT_EQ(fired, 1);
        if (dynamic_cast<CTweenMove*>(t.get())) {
            // Stays at one although the tween was started directly and then handed to the chainer.
            EXPECT_EQ(own, 1);
        }
        // Both calls must also be harmless on a tween that has nothing to write; the position
        // check after the loop confirms it.
        t->FastForward();
        t->Stop();
    }
    EXPECT_EQ(Pos(n), Vector2(2, 2));
}

TEST_F(TypedTweenTest, ScaleLeavesZAtOneAndColourStepsByChannel) {
    Node* n = Node::Create("N");
    n->SetLocalScale({2, 2, 5});
    CTweenScale grow(n, Vector2{4, 3}, 1.0f, 0.0f, Easing::Linear, TargetType::Transform);
    grow.Play();
    grow.UpdateTween(kDt);
    grow.UpdateTween(kDt);
    // A quarter of the way, x is 2 + 2 * 0.25 and y is 2 + 1 * 0.25. The old z of 5 is replaced by
    // 1, not kept.
    EXPECT_EQ(n->localScale(), Vector3(2.5f, 2.25f, 1));
    Run(grow);
    EXPECT_EQ(n->localScale(), Vector3(4, 3, 1));

    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    // The By step adds per channel, so red goes from 0.5 to 1 and the zeros leave green, blue and
    // alpha alone. Six updates complete it.
    CTweenColor tint("tw_tint", TargetType::SpriteRenderer, n,
                     {ColorData(Color{0.5f, 0, 0, 0}, TweenData(TweenType::By, Easing::Linear, TimeData(1.0f))),
                      ColorData(Color{0, 0, 1, 1}, TweenData(TimeData(1.0f)))});
    tint.Play();
    for (int k = 0; k < 6; ++k) tint.UpdateTween(kDt);
    EXPECT_EQ(sr->color().r, 1.0f);
    EXPECT_EQ(sr->color().g, 0.5f);
    Run(tint);
    EXPECT_EQ(sr->color().r, 0.0f);
    EXPECT_EQ(sr->color().b, 1.0f);
}

TEST(TweenLerperTest, YoyoTurnsAtEachEndAndEverySegmentWaitsItsDelayAgain) {
    // The lerper reports through this record, which the test reads after each step, so it is
    // declared first and outlives the lerper.
    TweenMoveData record;
    std::vector<TweenLerpData> segs;
    // Arguments are start, end, duration and delay.
    segs.emplace_back(0.0f, 1.0f, 0.5f, 0.0f);
    segs.emplace_back(1.0f, 2.0f, 0.5f, 0.5f);
    TweenLerper lerper(record, std::move(segs), LoopData(1, Loop::Yoyo));
    std::vector<int> order;
    // -1 matches no segment index, so the first segment is recorded as a change.
    int last = -1;
    while (lerper.Lerping(0.25f)) {
        if (record.CurIdx != last) {
            order.push_back(record.CurIdx);
            last = record.CurIdx;
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0}));  // index 1 is played again at the turn
    // Played backwards, segment 0 runs from 1 to 0, so the last value written is its original
    // start.
    EXPECT_EQ(record.TargetData, std::vector<float>{0.0f});
    EXPECT_EQ(lerper.curLoop(), 0);
    EXPECT_EQ(lerper.delta(), -1);
}

TEST(TweenLerpDataTest, TheDelayOverflowIsDroppedAndEndsAreWrittenByDone) {
    TweenLerpData seg(std::vector<float>{0, 10}, std::vector<float>{10, 0}, 1.0f, 0.3f);
    EXPECT_TRUE(seg.Lerping(0.2f));
    EXPECT_TRUE(seg.IsWaiting());
    EXPECT_TRUE(seg.Lerping(0.2f));  // passes the delay: starts the run, moves nothing
    EXPECT_TRUE(seg.IsInterpolating());
    EXPECT_EQ(seg.Values(), (std::vector<float>{0, 10}));
    // The wait ended at 0.4, which is 0.1 past the delay. Had that rest been carried over, this
    // step would reach 0.6 and give (6, 4) instead of (5, 5).
    EXPECT_TRUE(seg.Lerping(0.5f));
    EXPECT_EQ(seg.Values(), (std::vector<float>{5, 5}));
    EXPECT_TRUE(seg.Lerping(0.5f));
    // Passing the duration only returns false; writing the end is left to Done.
    EXPECT_FALSE(seg.Lerping(0.01f));
    EXPECT_EQ(seg.Values(), (std::vector<float>{10, 0}));  // the last Lerp at exactly 1
    // After the swap the segment runs from (10, 0) to (0, 10). Replay puts it back to its start
    // without moving the values, and Done then writes the new end.
    seg.Swap();
    seg.Replay();
    EXPECT_EQ(seg.Values(), (std::vector<float>{10, 0}));
    seg.Done();
    EXPECT_EQ(seg.Values(), (std::vector<float>{0, 10}));
}

}  // namespace
