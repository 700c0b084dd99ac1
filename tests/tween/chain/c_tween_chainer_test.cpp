#include "tween/chain/c_tween_chainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "platform/core/component.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tests/support/test_app.h"
#include "tween/typed/c_tween_move.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// A tween configured on a scene object, as the tween components are: it moves its own node To a
// position and counts its Setup calls.
class StepTween : public Component, public ITween {
    QLLBY_COMPONENT(StepTween)

public:
    std::string id = "tw_step";
    Vector2 to{1, 0};
    int setups = 0;

    std::string_view TweenId() const override { return id; }
    Node* SceneNode() const override { return node(); }
    bool IsPlaying() const override { return tween_ && tween_->IsPlaying(); }
    void Setup() override {
        ++setups;
        tween_ = std::make_shared<CTweenMove>(id, TargetType::Transform, node(),
                                              std::vector<MoveData>{MoveData(to, 1.0f, TweenType::To, Easing::Linear, 0)},
                                              LoopData());
    }
    void Play() override { tween_->Play(); }
    void Stop() override { tween_->Stop(); }
    void FastForward() override { tween_->FastForward(); }
    bool UpdateTween(float dt) override { return tween_->UpdateTween(dt); }
    void Describe(Fields& f) override { f.Field("id", id); }

private:
    std::shared_ptr<CTweenMove> tween_;
};
QLLBY_REGISTER_COMPONENT(StepTween);

// One frame is a quarter second, so a 1 s linear step reads 0, 2.5, 5, 7.5, 10 and ends (with
// its callback) on the sixth update.
constexpr float kDt = 0.25f;

class ChainerTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }

    static std::shared_ptr<CTweenMove> Move(Node* n, std::string id, Vector2 pos, TweenType type = TweenType::To,
                                            float duration = 1.0f) {
        return std::make_shared<CTweenMove>(
            std::move(id), TargetType::Transform, n,
            std::vector<MoveData>{MoveData(pos, duration, type, Easing::Linear, 0.0f)}, LoopData());
    }
    static float X(const Node* n) { return TransformExt::LocalPos(n).x; }
    // Updates until the chainer is idle (at most `limit` times); returns how many it took.
    static int Drain(CTweenChainer& c, int limit = 100) {
        int n = 0;
        while (n < limit && c.Update(kDt)) ++n;
        return n + 1;
    }
};

TEST_F(ChainerTest, PlayingARunningIdIsRefusedAndTheRunningChunkFiresOnce) {
    Node* a = Node::Create("A");
    CTweenChainer c;
    c.Add(Move(a, "tw_show", {10, 0}));
    int fired = 0;
    EXPECT_TRUE(c.PlayExistingTween("tw_show", [&] { ++fired; }));
    c.Update(kDt);
    c.Update(kDt);
    EXPECT_FALSE(c.PlayExistingTween("tw_show", [&] { fired += 100; }));
    EXPECT_EQ(c.player().Count(), 1);
    EXPECT_EQ(Drain(c), 4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(X(a), 10.0f);
    // Nothing to play: false and no callback, also for an empty id list.
    EXPECT_FALSE(c.PlayExistingTween("tw_missing", [&] { fired += 100; }));
    EXPECT_FALSE(c.PlayExistingTween(std::span<const std::string>(), [&] { fired += 100; }));
    c.Update(kDt);
    EXPECT_EQ(fired, 1);
}

TEST_F(ChainerTest, IdsIgnoreCaseForPlayStopAndLookupButNotForInfo) {
    Node* a = Node::Create("A");
    CTweenChainer c;
    auto show = Move(a, "tw_show", {10, 0});
    c.Add(show).Add(Move(a, "tw_hide", {0, 0}));
    EXPECT_TRUE(c.GetExistingTween("TW_SHOW") == TweenHandle(show));
    EXPECT_EQ(c.GetExistingTweens("Tw_Show").size(), 1u);
    EXPECT_FALSE(c.GetExistingTween("tw_sho"));
    EXPECT_TRUE(c.PlayExistingTween({"TW_Show"}));
    EXPECT_TRUE(c.IsTweenPlaying("tw_SHOW"));
    EXPECT_TRUE(c.IsTweensPlaying({"nothing", "TW_SHOW"}));
    EXPECT_FALSE(c.IsTweensPlaying({"tw_hide"}));
    EXPECT_TRUE(c.GetListTweenInfo("TW_SHOW").empty());
    EXPECT_EQ(c.GetListTweenInfo("tw_show").size(), 1u);
    EXPECT_TRUE(c.GetPartsByTweenID("TW_SHOW").empty());
    c.StopTween("TW_SHOW");
    EXPECT_FALSE(c.IsTweenPlaying("tw_show"));
}

TEST_F(ChainerTest, StepByStepOrdersChunksNotTweensAndReadsStartsWhenPlayed) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    {
        CTweenChainer c(TweenerType::StepByStep);
        c.Add(Move(a, "tw_1", {10, 0})).Add(Move(b, "tw_2", {10, 0}));
        c.PlayExistingAll();
        EXPECT_EQ(c.player().Count(), 1);
        c.Update(kDt);
        c.Update(kDt);
        EXPECT_EQ(X(a), 2.5f);
        EXPECT_EQ(X(b), 2.5f);  // one chunk: both run together
        Drain(c);
    }
    TransformExt::SetLocalPos(a, Vector2{0, 0});
    CTweenChainer c(TweenerType::StepByStep);
    c.Add(Move(a, "tw_out", {5, 0})).Add(Move(a, "tw_nudge", {1, 0}, TweenType::By));
    std::vector<std::string> order;
    c.PlayExistingTween("tw_out", [&] { order.push_back("out"); });
    c.PlayExistingTween("tw_nudge", [&] { order.push_back("nudge"); });
    for (int k = 0; k < 5; ++k) c.Update(kDt);
    EXPECT_EQ(X(a), 5.0f);  // the second group waits and writes nothing
    c.Update(kDt);          // first ends; the second advances in the same update (its wait)
    EXPECT_EQ(order, std::vector<std::string>{"out"});
    EXPECT_EQ(X(a), 0.0f);  // it holds its own start, read when it was played
    Drain(c);
    EXPECT_EQ(order, (std::vector<std::string>{"out", "nudge"}));
    EXPECT_EQ(X(a), 1.0f);
}

TEST_F(ChainerTest, ATweenInTwoChunksOrListedTwiceAdvancesOncePerFrame) {
    Node* a = Node::Create("A");
    CTweenChainer c;
    auto t = Move(a, "tw_pulse", {10, 0});
    c.Add(t);
    int first = 0, second = 0;
    c.PlayExistingAll([&] { ++first; });
    c.PlayExistingAll([&] { ++second; });  // restarts it; both chunks hold it
    EXPECT_EQ(c.player().Count(), 2);
    c.Update(kDt);
    c.Update(kDt);
    EXPECT_EQ(X(a), 2.5f);
    EXPECT_EQ(Drain(c), 4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Registered twice and played in one chunk.
    TransformExt::SetLocalPos(a, Vector2{0, 0});
    CTweenChainer twice;
    twice.Add(t).Add(t);
    twice.PlayExistingAll();
    EXPECT_EQ(twice.player().chunks().front()->tweens().size(), 2u);
    twice.Update(kDt);
    twice.Update(kDt);
    EXPECT_EQ(X(a), 2.5f);
    // Matched by two ids: listed twice, still advanced once.
    TransformExt::SetLocalPos(a, Vector2{0, 0});
    CTweenChainer byIds;
    byIds.Add(t);
    twice.Stop();  // still playing there, it would be skipped here
    byIds.PlayExistingTween({"tw_pulse", "TW_PULSE"});
    EXPECT_EQ(byIds.player().chunks().front()->tweens().size(), 2u);
    byIds.Update(kDt);
    byIds.Update(kDt);
    EXPECT_EQ(X(a), 2.5f);
}

TEST_F(ChainerTest, StopTweenEmptiesAChunkWhichCompletesOnTheNextUpdate) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    CTweenChainer c;
    c.Add(Move(a, "tw_on", {10, 0})).Add(Move(b, "tw_on", {10, 0})).Add(Move(b, "tw_off", {-10, 0}));
    int fired = 0;
    c.PlayExistingTween("tw_on", [&] { ++fired; });
    c.Update(kDt);
    c.Update(kDt);
    c.StopTween("tw_ON");
    EXPECT_FALSE(c.IsTweenPlaying("tw_on"));
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(c.player().chunks().front()->tweens().empty());
    EXPECT_FALSE(c.Update(kDt));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(X(a), 2.5f);  // left where it was stopped
}

TEST_F(ChainerTest, StopFastForwardAndClearNeverCallBack) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    int fired = 0;
    auto count = [&] { ++fired; };
    CTweenChainer c;
    c.Add(Move(a, "tw_a", {10, 0})).Add(Move(b, "tw_b", {-10, 0}));

    c.PlayExistingTween("tw_a", count);
    c.PlayExistingTween("tw_b", count);
    c.Update(kDt);
    c.Update(kDt);
    c.Stop();
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_FALSE(c.IsTweenPlaying("tw_a"));
    EXPECT_EQ(X(a), 2.5f);
    EXPECT_EQ(X(b), -2.5f);

    c.PlayExistingTween({"tw_a", "tw_b"}, count);
    c.Update(kDt);
    c.FastForward();
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_EQ(X(a), 10.0f);
    EXPECT_EQ(X(b), -10.0f);

    // Clear stops what it drops, so the same ids play again at once.
    c.PlayExistingTween("tw_a", count);
    c.Update(kDt);
    c.Clear();
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_FALSE(c.IsTweenPlaying("tw_a"));
    EXPECT_TRUE(c.PlayExistingTween("tw_a", count));
    for (int k = 0; k < 3; ++k) c.Update(kDt);
    EXPECT_EQ(fired, 0);
    Drain(c);
    EXPECT_EQ(fired, 1);
}

TEST_F(ChainerTest, ClearedTweensCanBePlayedAgainBesideNewlyAddedOnes) {
    Node* old = Node::Create("Old");
    Node* fresh = Node::Create("Fresh");
    CTweenChainer c;
    c.Add(Move(old, "tw_pulse", {10, 0}));
    c.PlayExistingTween("tw_pulse");
    c.Update(kDt);
    c.Update(kDt);
    c.Clear();
    c.Add(Move(fresh, "tw_pulse", {10, 0}));
    EXPECT_TRUE(c.PlayExistingTween("tw_pulse"));
    EXPECT_EQ(c.player().chunks().front()->tweens().size(), 2u);
    Drain(c);
    EXPECT_EQ(X(old), 10.0f);
    EXPECT_EQ(X(fresh), 10.0f);
}

TEST_F(ChainerTest, CallbacksMayStopClearOrFastForwardTheSameChainerMidWalk) {
    // Chunks in play order: long (1 s), short (0.25 s, ends on the third update and calls `op`,
    // then plays "tw_later" again), later (1 s). Long has advanced to 5 when short ends.
    enum class Op { Stop, Clear, FastForward, StopTween };
    struct Case {
        Op op;
        float longX;  // where the long tween is left
        int fired;    // callbacks: long 1, the first later chunk 100, the replayed later chunk 10
    } cases[] = {
        {Op::Stop, 5.0f, 10},         // long and later dropped silently; later replays and fires
        {Op::Clear, 5.0f, 10},        // the same
        {Op::FastForward, 10.0f, 10}, // the same, later replaying from its end
        {Op::StopTween, 5.0f, 101},   // long is emptied and fires next update; later runs on, so
                                      // the replay finds nothing to start
    };
    for (const Case& cs : cases) {
        const int kind = static_cast<int>(cs.op);
        Node* a = Node::Create("A");
        Node* b = Node::Create("B");
        Node* d = Node::Create("D");
        CTweenChainer c;
        c.Add(Move(a, "tw_short", {1, 0}, TweenType::To, 0.25f))
            .Add(Move(b, "tw_long", {10, 0}))
            .Add(Move(d, "tw_later", {10, 0}));
        int fired = 0;
        c.PlayExistingTween("tw_long", [&] { ++fired; });
        c.PlayExistingTween("tw_short", [&] {
            switch (cs.op) {
                case Op::Stop: c.Stop(); break;
                case Op::Clear: c.Clear(); break;
                case Op::FastForward: c.FastForward(); break;
                case Op::StopTween: c.StopTween("tw_long"); break;
            }
            c.PlayExistingTween("tw_later", [&] { fired += 10; });
        });
        c.PlayExistingTween("tw_later", [&] { fired += 100; });
        for (int k = 0; k < 3; ++k) c.Update(kDt);
        EXPECT_EQ(X(a), 1.0f) << kind;
        EXPECT_EQ(X(b), cs.longX) << kind;
        EXPECT_EQ(fired, 0) << kind;
        Drain(c);
        EXPECT_EQ(X(b), cs.longX) << kind;
        EXPECT_EQ(X(d), 10.0f) << kind;
        EXPECT_EQ(fired, cs.fired) << kind;
    }
}

TEST_F(ChainerTest, ACallbackThatPlaysAnotherIdAdvancesItInTheSameUpdate) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    CTweenChainer c;
    c.Add(Move(a, "tw_first", {1, 0}, TweenType::To, 0.25f)).Add(Move(b, "tw_next", {10, 0}, TweenType::To, 0.25f));
    std::vector<std::string> order;
    c.PlayExistingTween("tw_first", [&] {
        order.push_back("first");
        c.PlayExistingTween("tw_next", [&] { order.push_back("next"); });
    });
    c.Update(kDt);
    c.Update(kDt);
    c.Update(kDt);  // first ends; next takes its one-update wait in this same walk
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    c.Update(kDt);
    EXPECT_EQ(X(b), 10.0f);
    EXPECT_FALSE(c.Update(kDt));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "next"}));
}

TEST_F(ChainerTest, CallbacksMayRemoveTweensOrDestroyTheChainer) {
    Node* a = Node::Create("A");
    CTweenChainer c;
    auto hop = Move(a, "tw_small_jump", {1, 0}, TweenType::To, 0.25f);
    // The tween's own callback takes it out of the registry while the chunk walks it.
    hop->SetCompleteCallback([&] { c.Remove(hop); });
    int fired = 0;
    c.Add(hop);
    c.PlayExistingTween("tw_small_jump", [&] { ++fired; });
    Drain(c);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(c.tweens().empty());

    auto owned = std::make_unique<CTweenChainer>();
    owned->Add(Move(a, "tw_a", {2, 0}, TweenType::To, 0.25f)).Add(Move(a, "tw_b", {3, 0}));
    owned->PlayExistingTween("tw_a", [&] { owned.reset(); });
    owned->PlayExistingTween("tw_b");
    for (int k = 0; k < 5 && owned; ++k) owned->Update(kDt);
    EXPECT_EQ(owned, nullptr);
}

TEST_F(ChainerTest, PlayAllRestartsAndPlayOnlyTakesUnregisteredTweens) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    CTweenChainer c;
    c.Add(Move(a, "tw_a", {10, 0}));
    c.PlayExistingAll();
    c.Update(kDt);
    c.Update(kDt);
    c.Stop();
    c.PlayExistingAll();  // from 2.5 again to 10
    c.Update(kDt);
    c.Update(kDt);
    EXPECT_FLOAT_EQ(X(a), 2.5f + 7.5f * 0.25f);
    c.Stop();

    auto loose = Move(b, "tw_loose", {4, 0}, TweenType::To, 0.25f);
    int fired = 0;
    c.PlayOnly({loose}, [&] { ++fired; });
    EXPECT_FALSE(c.IsTweenPlaying("tw_loose"));  // not registered, so not found
    Drain(c);
    EXPECT_EQ(X(b), 4.0f);
    EXPECT_EQ(fired, 1);
    // A chunk of nothing completes on its first update.
    c.PlayOnly({}, [&] { ++fired; });
    EXPECT_FALSE(c.Update(kDt));
    EXPECT_EQ(fired, 2);
}

TEST_F(ChainerTest, ComponentsAreCollectedInTreeOrderAndDroppedWhenDestroyed) {
    Node* root = Node::Create("Root");
    Node* child = Node::Create("Child", root);
    Node* grandchild = Node::Create("Grandchild", child);
    child->SetActive(false);
    auto* r = root->AddComponent<StepTween>();
    auto* g = grandchild->AddComponent<StepTween>();
    auto* ch = child->AddComponent<StepTween>();
    r->id = "tw_root";
    ch->id = "tw_child";
    g->id = "tw_grand";

    CTweenChainer own;
    own.Add(root, false);
    ASSERT_EQ(own.tweens().size(), 1u);
    CTweenChainer all;
    all.Add(root, true);
    ASSERT_EQ(all.tweens().size(), 3u);
    EXPECT_EQ(all.tweens()[0]->TweenId(), "tw_root");
    EXPECT_EQ(all.tweens()[1]->TweenId(), "tw_child");  // inactive ones too
    EXPECT_EQ(all.tweens()[2]->TweenId(), "tw_grand");
    EXPECT_EQ(r->setups, 2);
    CTweenChainer arr;
    std::vector<Node*> nodes = {child, grandchild};
    arr.Add(std::span<Node* const>(nodes));
    EXPECT_EQ(arr.tweens().size(), 2u);
    arr.Add(nodes, true);
    EXPECT_EQ(arr.tweens().size(), 5u);

    int fired = 0;
    all.PlayExistingTween("tw_grand", [&] { ++fired; });
    all.Update(kDt);
    Object::DestroyImmediate(grandchild);
    EXPECT_FALSE(all.IsTweenPlaying("tw_grand"));
    EXPECT_FALSE(all.GetExistingTween("tw_grand"));
    EXPECT_FALSE(all.Update(kDt));  // a gone tween counts as finished
    EXPECT_EQ(fired, 1);

    all.Remove(r);
    EXPECT_EQ(all.tweens().size(), 2u);
    EXPECT_EQ(all.GetExistingTween("tw_root").Get(), nullptr);
    // Handles of one component compare equal however they were made.
    EXPECT_TRUE(TweenHandle(ch) == all.GetExistingTween("tw_child"));

    // A code-built tween handed over raw has no owner: refused, with an error line.
    CTweenMove loose(root, Vector2{1, 1}, 1.0f, Easing::Linear, TargetType::Transform);
    CTweenChainer refuses;
    refuses.Add(TweenHandle(&loose));
    EXPECT_TRUE(refuses.tweens().empty());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "std::shared_ptr"), 1);
}

TEST_F(ChainerTest, RemoveTakesOneEntryAndLeavesRunningChunksAlone) {
    Node* a = Node::Create("A");
    CTweenChainer c;
    auto t = Move(a, "tw_a", {10, 0});
    c.Add(t).Add(t);
    c.PlayExistingTween("tw_a");
    c.Remove(t);
    EXPECT_EQ(c.tweens().size(), 1u);
    c.Remove(t);
    c.Remove(TweenHandle());
    EXPECT_TRUE(c.tweens().empty());
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(Drain(c), 6);
    EXPECT_EQ(X(a), 10.0f);
}

TEST_F(ChainerTest, InfoListsDistinctIdsWithTheirObjects) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    CTweenChainer c;
    c.Add(Move(a, "tw_show", {1, 0}))
        .Add(Move(b, "tw_show", {1, 0}))
        .Add(Move(b, "tw_hide", {0, 0}))
        .Add(Move(a, "TW_SHOW", {0, 0}));
    EXPECT_EQ(c.GetPartsByTweenID("tw_show"), (std::vector<Node*>{a, b}));
    auto all = c.GetAllTweenInfo();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].tweenId, "tw_show");
    EXPECT_EQ(all[0].tweenObject, (std::vector<Node*>{a, b}));
    EXPECT_EQ(all[0].tweenType, TweenAnimationType::Color);
    EXPECT_EQ(all[1].tweenId, "tw_hide");
    EXPECT_EQ(all[2].tweenId, "TW_SHOW");
    EXPECT_TRUE(c.GetAllPlayingTweenInfo().empty());
    c.PlayExistingTween("tw_hide");
    auto playing = c.GetAllPlayingTweenInfo();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(playing[0].tweenIsPlaying);
    auto onB = c.GetListTweenInfo(static_cast<const Node*>(b));
    ASSERT_EQ(onB.size(), 2u);
    EXPECT_EQ(onB[0].tweenObject, (std::vector<Node*>{a, b}));  // every object of the id
    EXPECT_EQ(c.GetListTweenInfo(TweenAnimationType::Color).size(), 3u);
    EXPECT_TRUE(c.GetListTweenInfo(TweenAnimationType::Move).empty());
    EXPECT_EQ(CTweenChainer::GetTweenType(nullptr), TweenAnimationType::Color);
}

}  // namespace
