/*
 * Checks the shake, squishy, phone ring and scale-rotate tweens by playing them through a chainer
 * on one node and reading the node's pose after every update. A test sets the node's pose, builds
 * a tween, which takes that pose as its start, and registers its play and stop lists before
 * playing one by id. Run steps the chainer and notes on which updates segments ended. The tests
 * then compare poses and times at those updates, so most expectations are about segment ends and
 * not about the easing between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "tests/support/test_app.h"
#include "tween/auto/c_auto_tween_phone_ring.h"
#include "tween/auto/c_auto_tween_scale_rotate.h"
#include "tween/auto/c_auto_tween_shake.h"
#include "tween/auto/c_auto_tween_squishy.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/typed/c_tween_move.h"
#include "tween/typed/c_tween_rotation.h"
#include "tween/typed/c_tween_scale.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// Fine frames, so that the one update every segment waits is small against the timings checked.
constexpr float kDt = 1.0f / 1024.0f;
// 16 / 1024 = 0.015625 s, room for the waiting updates that add up when a timing spans several
// segments.
constexpr float kTimeTolerance = 16 * kDt;

// The values the tweens drive, copied out after an update so that later updates can't change a
// recorded frame.
struct Pose {
    Vector2 pos;
    float rot = 0;
    Vector2 scale;
};

// The index sits in the values of each typed tween, hence one cast per type. Another kind of tween
// gives -1 on every call, so Run would notice only its end.
int CurIdx(const TweenHandle& h) {
    if (auto* t = dynamic_cast<CTweenMove*>(h.Get())) return t->tween().values().CurIdx;
    if (auto* t = dynamic_cast<CTweenRotation*>(h.Get())) return t->tween().values().CurIdx;
    if (auto* t = dynamic_cast<CTweenScale*>(h.Get())) return t->tween().values().CurIdx;
    return -1;
}

// What a run did: the pose after every update and, per tween of the played list, the updates on
// which one of its segments ended.
struct Trace {
    std::vector<Pose> frames;
    // The outer index is the tween's place in the watched list; the inner values are rising
    // indices into `frames`.
    std::vector<std::vector<int>> segmentEnds;

    // Frame 0 is recorded after the first update and so stands at one kDt; frame 255 stands at 256
    // / 1024 = 0.25 s.
    float TimeOf(int frame) const { return static_cast<float>(frame + 1) * kDt; }
    const Pose& At(int frame) const { return frames[static_cast<size_t>(frame)]; }
    // Needs at least one recorded frame.
    const Pose& Last() const { return frames.back(); }
    // The first frame whose pose passes the test, at or after `from`; -1 when none does.
    int First(const std::function<bool(const Pose& prev, const Pose& cur)>& test, int from = 1) const {
        // Each frame is compared with the one before it, so the search starts at 1 even when
        // `from` is 0.
        for (size_t f = static_cast<size_t>(std::max(from, 1)); f < frames.size(); ++f)
            if (test(frames[f - 1], frames[f])) return static_cast<int>(f);
        return -1;
    }
    int LastWhere(const std::function<bool(const Pose& prev, const Pose& cur)>& test) const {
        for (size_t f = frames.size() - 1; f >= 1; --f)
            if (test(frames[f - 1], frames[f])) return static_cast<int>(f);
        return -1;
    }
};

// One toy node and one chainer per test. The node stands at (2, 1), away from the origin, so a
// tween that returned to zero instead of its start would show.
class AutoTweenTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        node = Node::Create("Toy");
        TransformExt::SetLocalPos(node, 2.0f, 1.0f);
    }

    static Pose PoseOf(const Node* n) {
        return {TransformExt::LocalPos(n), TransformExt::LocalRotation(n), TransformExt::GetScale(n)};
    }

    // Both lists wait in the chainer under different ids, so a test can play one and later the
    // other.
    void Register(CAutoTweenBase& autoTween) {
        chainer->Add(autoTween.TweenPlay());
        chainer->Add(autoTween.TweenStop());
    }

    // Plays `id` on the chainer and updates until it idles, or for at most `frames` updates.
    Trace Run(const std::string& id, const std::vector<TweenHandle>& watched, int frames = 100000) {
        Trace trace;
        trace.segmentEnds.resize(watched.size());
        // Reset for each run, so a count of 1 afterwards means that this run completed exactly
        // once.
        done = 0;
        EXPECT_TRUE(chainer->PlayExistingTween(id, [this] { ++done; }));
        std::vector<int> idx;
        // Read after the start and before the first update, so whatever the start does to an index
        // isn't taken for a segment end.
        for (const TweenHandle& h : watched) idx.push_back(CurIdx(h));
        std::vector<bool> playing(watched.size(), true);
        for (int f = 0; f < frames; ++f) {
            const bool running = chainer->Update(kDt);
            trace.frames.push_back(PoseOf(node));
            for (size_t i = 0; i < watched.size(); ++i) {
                const int now = CurIdx(watched[i]);
                const bool still = watched[i]->IsPlaying();
                // A segment ends when the index moves or when the tween stops playing; the second
                // catches a last segment that leaves the index as it is. Both on one update count
                // once. `playing` still holds the state before this update, so index changes after
                // the tween's end are ignored. Two segments ending on frames 255 and 511 give
                // {255, 511}.
                if ((now != idx[i] && playing[i]) || (playing[i] && !still)) trace.segmentEnds[i].push_back(f);
                idx[i] = now;
                playing[i] = still;
            }
            // Left only after recording, so the final update's pose is in the trace and Last() is
            // the pose at rest.
            if (!running) break;
        }
        return trace;
    }

    Node* node = nullptr;
    // Each case gets its own, as each owner has one.
    void FreshChainer() { chainer = std::make_unique<CTweenChainer>(); }
    std::unique_ptr<CTweenChainer> chainer = std::make_unique<CTweenChainer>();
    int done = 0;
};

constexpr float kEps = 1e-4f;

// Both components must lie within kEps, since eased float values need not land on the exact bits.
MATCHER_P(Near2, v, "") { return std::abs(arg.x - v.x) < kEps && std::abs(arg.y - v.y) < kEps; }

// Tweens are played by id, so each one in a list must carry the id its owner reports for that
// list; one with a stray id would be left out.
TEST_F(AutoTweenTest, EachKindPlaysAndStopsUnderItsOwnIds) {
    struct Case {
        std::function<std::unique_ptr<CAutoTweenBase>(Node*)> make;
        std::string play;
    };
    const std::vector<Case> cases = {
        {[](Node* n) { return std::make_unique<CAutoTweenShake>(0.1f, 0.1f, 0.1f, n, LoopData()); }, "shake"},
        {[](Node* n) { return std::make_unique<CAutoTweenSquishy>(true, 0.1f, 0.1f, 0.1f, 2, 0.0f, n, LoopData()); },
         "squishy"},
        {[](Node* n) { return std::make_unique<CAutoTweenPhoneRing>(0.1f, 0.1f, 5, 0.1f, 2, 0, n, LoopData()); },
         "phonering"},
        {[](Node* n) {
             return std::make_unique<CAutoTweenScaleRotate>(Vector2(2, 2), 0.1f, 5, 0.1f, 2, 0, n, LoopData());
         },
         "scalerotate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        std::unique_ptr<CAutoTweenBase> a = c.make(node);
        EXPECT_EQ(a->TweenPlayID(), "tw_auto_" + c.play);
        EXPECT_EQ(a->TweenStopID(), "tw_auto_" + c.play + "_stop");
        // With an empty list the loops below would pass without checking anything.
        ASSERT_FALSE(a->TweenPlay().empty());
        ASSERT_FALSE(a->TweenStop().empty());
        for (const TweenHandle& h : a->TweenPlay()) EXPECT_EQ(h->TweenId(), a->TweenPlayID());
        for (const TweenHandle& h : a->TweenStop()) EXPECT_EQ(h->TweenId(), a->TweenStopID());
    }
    EXPECT_EQ(CAutoTweenBase().TweenPlayID(), "tw_auto_base");
}

TEST_F(AutoTweenTest, AShakeGoesAlternatelyLeftAndRightAndEndsWhereItWasBuilt) {
    CAutoTweenShake shake(0.1f, 0.05f, 0.25f, node, LoopData());
    EXPECT_EQ(shake.initialPos(), Vector2(2, 1));
    Register(shake);
    // Moved after building: the shake still runs around (and back to) the built pose.
    TransformExt::SetLocalPos(node, 5.0f, 5.0f);
    // The tween's id is in lower case, so this also needs the chainer's lookup to ignore letter
    // case.
    const Trace t = Run("TW_AUTO_SHAKE", shake.TweenPlay());
    const std::vector<int>& ends = t.segmentEnds[0];
    // Six trips out and back: even entries end a way out, odd entries end back at home.
    ASSERT_EQ(ends.size(), 12u);
    const Vector2 home(2, 1);
    // Directions of the six trips, to be scaled by 0.1 in x and 0.05 in y. Trip 0 reaches (1.9,
    // 0.95) and trip 2 reaches (1.9, 1.05).
    const float out[6][2] = {{-1, -1}, {1, 0}, {-1, 1}, {1, -1}, {-1, 0}, {1, 1}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_THAT(t.At(ends[2 * k]).pos, Near2(Vector2(2 + out[k][0] * 0.1f, 1 + out[k][1] * 0.05f)));
        EXPECT_THAT(t.At(ends[2 * k + 1]).pos, Near2(home));
        // Out in the full speed, back in half of it.
        const float outTime = t.TimeOf(ends[2 * k]) - (k == 0 ? 0.0f : t.TimeOf(ends[2 * k - 1]));
        const float backTime = t.TimeOf(ends[2 * k + 1]) - t.TimeOf(ends[2 * k]);
        EXPECT_NEAR(outTime, 0.25f, kTimeTolerance);
        EXPECT_NEAR(backTime, 0.125f, kTimeTolerance);
    }
    EXPECT_THAT(t.Last().pos, Near2(home));
    EXPECT_EQ(done, 1);
}

TEST_F(AutoTweenTest, AShakeLoopsByItsLoopDataAndItsStopEasesBack) {
    CAutoTweenShake shake(0.1f, 0.0f, 0.25f, node, LoopData(1));
    Register(shake);
    const Trace looped = Run("tw_auto_shake", shake.TweenPlay());
    // One extra loop plays the twelve segments a second time, and the index going back to the
    // first segment counts as an end too.
    EXPECT_EQ(looped.segmentEnds[0].size(), 24u);
    EXPECT_THAT(looped.Last().pos, Near2(Vector2(2, 1)));

    // Stopped on the way out: the stop tween brings it home, eased in, in the full speed.
    ASSERT_TRUE(chainer->PlayExistingTween("tw_auto_shake"));
    // 200 updates are about 0.195 s, still within the first 0.25 s way out from x = 2 to x = 1.9.
    for (int f = 0; f < 200; ++f) chainer->Update(kDt);
    const float away = TransformExt::LocalPos(node).x;
    // More than half of the way out must be done, or the return would be too short to measure.
    ASSERT_LT(away, 1.95f);
    chainer->StopTween("tw_auto_shake");
    const Trace back = Run("tw_auto_shake_stop", shake.TweenStop());
    EXPECT_THAT(back.Last().pos, Near2(Vector2(2, 1)));
    // The span from the first change of position to the last is the easing alone, without the
    // waiting update before it.
    const int moved = back.First([](const Pose& a, const Pose& b) { return a.pos != b.pos; });
    const int settled = back.LastWhere([](const Pose& a, const Pose& b) { return a.pos != b.pos; });
    EXPECT_NEAR(back.TimeOf(settled) - back.TimeOf(moved), 0.25f, kTimeTolerance);
    // InQuad: at half time a quarter of the way.
    const int half = moved + static_cast<int>(0.125f / kDt);
    EXPECT_NEAR(back.At(half).pos.x, away + (2 - away) * 0.25f, 0.01f);
}

TEST_F(AutoTweenTest, ASquishyAlternatesAroundTheStartScaleWithShorterSteps) {
    struct Case {
        bool horizontal;
        Vector2 first;  // the first offset
    };
    for (const Case c : {Case{true, {-0.2f, 0.1f}}, Case{false, {0.2f, -0.1f}}}) {
        SCOPED_TRACE(c.horizontal);
        // Set before building, because the constructor takes the current scale as the rest scale;
        // the second case must not inherit what the first one left.
        TransformExt::SetScale(node, 2.0f, 1.0f);
        FreshChainer();
        CAutoTweenSquishy squishy(c.horizontal, 0.2f, 0.1f, 0.3f, 3, 0.125f, node, LoopData());
        EXPECT_EQ(squishy.initialScale(), Vector2(2, 1));
        Register(squishy);
        const Trace t = Run("tw_auto_squishy", squishy.TweenPlay());
        const std::vector<int>& ends = t.segmentEnds[0];
        ASSERT_EQ(ends.size(), 3u);
        const Vector2 rest(2, 1);
        // Around (2, 1) the horizontal case goes to (1.8, 1.1), then (2.2, 0.9), then rests; the
        // other case starts with (2.2, 0.9).
        EXPECT_THAT(t.At(ends[0]).scale, Near2(rest + c.first));
        EXPECT_THAT(t.At(ends[1]).scale, Near2(rest - c.first));
        EXPECT_THAT(t.At(ends[2]).scale, Near2(rest));
        // Only the first step waits for the delay; steps of 0.3 s, 0.2 s and 0.1 s.
        const int first = t.First([](const Pose& a, const Pose& b) { return a.scale != b.scale; }, 0);
        EXPECT_NEAR(t.TimeOf(first), 0.125f, kTimeTolerance);
        EXPECT_NEAR(t.TimeOf(ends[0]) - t.TimeOf(first), 0.3f, kTimeTolerance);
        // Steps shrink by thirds of the full 0.3 s here: the second lasts two thirds of it, the
        // third one third.
        EXPECT_NEAR(t.TimeOf(ends[1]) - t.TimeOf(ends[0]), 0.2f, kTimeTolerance);
        EXPECT_NEAR(t.TimeOf(ends[2]) - t.TimeOf(ends[1]), 0.1f, kTimeTolerance);
        // The chainer holding this case's tweens is replaced while the object that built them
        // still exists.
        FreshChainer();
    }
}

TEST_F(AutoTweenTest, ASquishyStopSnapsBackAtOnce) {
    CAutoTweenSquishy squishy(true, 0.3f, 0.3f, 0.5f, 4, 0.0f, node, LoopData(-1));
    Register(squishy);
    ASSERT_TRUE(chainer->PlayExistingTween("tw_auto_squishy"));
    // About 0.195 s, inside the first step of 0.5 s, so the scale is caught on its way.
    for (int f = 0; f < 200; ++f) chainer->Update(kDt);
    // If the scale hadn't moved, the check after the stop would pass with nothing undone.
    ASSERT_NE(TransformExt::GetScale(node), Vector2(1, 1));
    chainer->StopTween("tw_auto_squishy");
    // The return to the start scale is a tween with its own id, so it has to be played after the
    // stop.
    ASSERT_TRUE(chainer->PlayExistingTween("tw_auto_squishy_stop"));
    chainer->Update(kDt);  // the stop step's waiting update
    chainer->Update(kDt);
    // Compared exactly, as the stop step sets the start scale in one update and doesn't ease
    // towards it.
    EXPECT_EQ(TransformExt::GetScale(node), Vector2(1, 1));
    // Holds when the chainer is idle and also when it is busy with something other than the play
    // tween.
    EXPECT_FALSE(chainer->IsPlaying() && chainer->IsTweenPlaying("tw_auto_squishy"));
}

TEST_F(AutoTweenTest, APhoneRingHopsAndRocksAroundTheStartAngleAndComesBackToIt) {
    TransformExt::SetLocalRotation(node, 30.0f);
    const float j = 0.25f, w = 0.25f, d = 0.125f;
    CAutoTweenPhoneRing ring(0.5f, j, 10, w, 4, d, node, LoopData());
    EXPECT_FLOAT_EQ(ring.initialRotation(), 30);
    Register(ring);
    const Trace t = Run("tw_auto_phonering", ring.TweenPlay());
    // The play list holds the hop first and the swing second; segmentEnds follows that order.
    ASSERT_EQ(t.segmentEnds.size(), 2u);
    const std::vector<int>& hop = t.segmentEnds[0];
    const std::vector<int>& swing = t.segmentEnds[1];
    ASSERT_EQ(hop.size(), 2u);
    ASSERT_EQ(swing.size(), 4u);
    EXPECT_THAT(t.At(hop[0]).pos, Near2(Vector2(2, 1.5f)));
    EXPECT_THAT(t.At(hop[1]).pos, Near2(Vector2(2, 1)));
    // Steps alternate 10 degrees above and below the start angle of 30. The fourth would be 20 by
    // that pattern, but the last step goes to the start angle instead.
    const float angles[] = {40, 20, 40, 30};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(t.At(swing[k]).rot, angles[k], kEps) << "swing " << k;
    EXPECT_NEAR(t.Last().rot, 30, kEps);

    // The hop starts after the delay and the swing's first half step ends with it at the top.
    const int up = t.First([](const Pose& a, const Pose& b) { return b.pos.y > a.pos.y; }, 0);
    EXPECT_NEAR(t.TimeOf(up), d, kTimeTolerance);
    EXPECT_NEAR(t.TimeOf(swing[0]), t.TimeOf(hop[0]), kTimeTolerance);
    // The way down starts w after the swing's last step ends.
    const int down = t.First([](const Pose& a, const Pose& b) { return b.pos.y < a.pos.y; }, hop[0] + 1);
    EXPECT_NEAR(t.TimeOf(down) - t.TimeOf(swing[3]), w, kTimeTolerance);
    EXPECT_EQ(done, 1);
}

// Breaks off an endless-loop setting in mid-swing, then plays the stop list and checks that the
// whole pose is back where the tween was built.
TEST_F(AutoTweenTest, StoppingARingOrAScaleRotateTurnsBackToTheStartAngle) {
    struct Case {
        std::string name;
        // A factory, not a ready tween: the start pose is taken at construction, so building has
        // to wait until the case has set the node's pose.
        std::function<std::unique_ptr<CAutoTweenBase>(Node*)> make;
        float half;  // the stop's move or scale duration
    };
    const std::vector<Case> cases = {
        {"phonering", [](Node* n) { return std::make_unique<CAutoTweenPhoneRing>(0.5f, 0.25f, 10, 0.25f, 4, 0, n, LoopData(-1)); },
         0.125f},
        {"scalerotate",
         [](Node* n) {
             return std::make_unique<CAutoTweenScaleRotate>(Vector2(3, 3), 0.25f, 10, 0.25f, 4, 0, n, LoopData(-1));
         },
         0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshChainer();
        TransformExt::SetLocalPos(node, 2.0f, 1.0f);
        TransformExt::SetScale(node, 1.5f, 1.5f);
        TransformExt::SetLocalRotation(node, 30.0f);
        std::unique_ptr<CAutoTweenBase> a = c.make(node);
        Register(*a);
        ASSERT_TRUE(chainer->PlayExistingTween(a->TweenPlayID()));
        for (int f = 0; f < 400; ++f) chainer->Update(kDt);  // up and mid-swing
        // The node must be clearly turned before the stop, or the return to 30 degrees would prove
        // nothing.
        ASSERT_GT(std::abs(TransformExt::LocalRotation(node) - 30), 1.0f);
        chainer->StopTween(a->TweenPlayID());
        const Trace t = Run(a->TweenStopID(), a->TweenStop());
        EXPECT_NEAR(t.Last().rot, 30, kEps);
        // Position and scale are both checked for each kind: the one it drives must come back, the
        // other must still be as set.
        EXPECT_THAT(t.Last().pos, Near2(Vector2(2, 1)));
        EXPECT_THAT(t.Last().scale, Near2(Vector2(1.5f, 1.5f)));
        // Both stop tweens run together: the swing back in w / 2, the other in its own half.
        const int turned = t.LastWhere([](const Pose& p, const Pose& q) { return p.rot != q.rot; });
        // The swing back takes half of w, 0.25 / 2 = 0.125 s, counted from the start of the stop
        // run.
        EXPECT_NEAR(t.TimeOf(turned), 0.125f, kTimeTolerance);
        FreshChainer();
    }
}

TEST_F(AutoTweenTest, AScaleRotateGrowsToItsTargetAndBackWhileItSwings) {
    TransformExt::SetScale(node, 1.5f, 1.5f);
    const float c = 0.25f, w = 0.125f;
    CAutoTweenScaleRotate pulse(Vector2(2, 3), c, 15, w, 3, 0.0625f, node, LoopData());
    Register(pulse);
    const Trace t = Run("tw_auto_scalerotate", pulse.TweenPlay());
    const std::vector<int>& grow = t.segmentEnds[0];
    const std::vector<int>& swing = t.segmentEnds[1];
    ASSERT_EQ(grow.size(), 2u);
    ASSERT_EQ(swing.size(), 3u);
    // The target is an absolute scale, not a factor: from (1.5, 1.5) the node reaches (2, 3),
    // where a factor would give (3, 4.5).
    EXPECT_THAT(t.At(grow[0]).scale, Near2(Vector2(2, 3)));
    EXPECT_THAT(t.At(grow[1]).scale, Near2(Vector2(1.5f, 1.5f)));
    EXPECT_NEAR(t.At(swing[0]).rot, 15, kEps);
    EXPECT_NEAR(t.At(swing[1]).rot, -15, kEps);
    // The third and last step returns from -15 to the start angle, 0 here, so an odd count ends at
    // rest just as an even one does.
    EXPECT_NEAR(t.At(swing[2]).rot, 0, kEps);
    EXPECT_NEAR(t.TimeOf(swing[0]), t.TimeOf(grow[0]), kTimeTolerance);
    const int shrink = t.First([](const Pose& a, const Pose& b) { return b.scale.x < a.scale.x; }, grow[0] + 1);
    // The full scale is held until the swing is over and w, 0.125 s, has passed; only then does
    // the node shrink.
    EXPECT_NEAR(t.TimeOf(shrink) - t.TimeOf(swing[2]), w, kTimeTolerance);
}

TEST_F(AutoTweenTest, FewerThanOneRepeatBuildsNoStepsAndStillCompletes) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<CAutoTweenBase>(Node*)> make;
    };
    const std::vector<Case> cases = {
        {"squishy 0", [](Node* n) { return std::make_unique<CAutoTweenSquishy>(true, 0.2f, 0.2f, 0.3f, 0, 0, n, LoopData()); }},
        {"squishy -2", [](Node* n) { return std::make_unique<CAutoTweenSquishy>(false, 0.2f, 0.2f, 0.3f, -2, 0, n, LoopData()); }},
        {"phonering 0", [](Node* n) { return std::make_unique<CAutoTweenPhoneRing>(0.5f, 0.125f, 10, 0.25f, 0, 0, n, LoopData()); }},
        {"scalerotate -1",
         [](Node* n) { return std::make_unique<CAutoTweenScaleRotate>(Vector2(2, 2), 0.125f, 10, 0.25f, -1, 0, n, LoopData()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshChainer();
        // A start angle other than 0 exposes a tween that falls back to no rotation when it has no
        // steps.
        TransformExt::SetLocalRotation(node, 20.0f);
        std::unique_ptr<CAutoTweenBase> a = c.make(node);
        Register(*a);
        // The limit of 5000 updates, about 4.9 s, ends the run even if the tween never completes;
        // the count of completions then fails.
        const Trace t = Run(a->TweenPlayID(), a->TweenPlay(), 5000);
        EXPECT_EQ(done, 1);
        for (const Pose& p : t.frames) EXPECT_NEAR(p.rot, 20, kEps);
        // The squishy drives the scale, so without steps it must stay at (1, 1) on every frame.
        // The other kinds are held to their scale only at the end.
        if (c.name.starts_with("squishy")) {
            for (const Pose& p : t.frames) EXPECT_EQ(p.scale, Vector2(1, 1));
        }
        EXPECT_THAT(t.Last().pos, Near2(Vector2(2, 1)));
        EXPECT_THAT(t.Last().scale, Near2(Vector2(1, 1)));
        FreshChainer();
    }
}

// A single step is also the last one, and the last step goes to the start angle, so the rotation
// must stay at -45 throughout while the hop still runs.
TEST_F(AutoTweenTest, ARingOfOneStepOnlyReturnsToTheStartAngle) {
    TransformExt::SetLocalRotation(node, -45.0f);
    CAutoTweenPhoneRing ring(0.5f, 0.125f, 10, 0.25f, 1, 0, node, LoopData());
    Register(ring);
    const Trace t = Run("tw_auto_phonering", ring.TweenPlay());
    ASSERT_EQ(t.segmentEnds[1].size(), 1u);
    for (const Pose& p : t.frames) EXPECT_NEAR(p.rot, -45, kEps);
    // The hop waits half a swing at the top before coming down.
    const int down = t.First([](const Pose& a, const Pose& b) { return b.pos.y < a.pos.y; });
    // Half of the 0.25 s swing is 0.125 s, measured from the end of the hop's way up to the first
    // falling frame.
    EXPECT_NEAR(t.TimeOf(down) - t.TimeOf(t.segmentEnds[0][0]), 0.125f, kTimeTolerance);
}

}  // namespace
