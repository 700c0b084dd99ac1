/*
 * Throws a cup away through ZovDestroyable::StartAnim and steps to chosen frames of the two
 * motions it starts: a curved move to the parent's origin and a delayed shrink. The end of the
 * move clears IsInAction and runs the callback, while the shrink is a named tween in the object's
 * chain with its own timing. The last two tests cover the respawn side, where a destroyable
 * refuses to respawn and a respawnable records its starting place.
 */
#include "props/general/zov_destroyable.h"
#include "props/general/zov_respawnable.h"

#include <gtest/gtest.h>

#include "tests/props/general/props_scene.h"

namespace {

class DestroyableTest : public props_testing::PropsSceneTest {};

TEST_F(DestroyableTest, TheObjectCurvesUpAndIntoItsParentsOriginWhileShrinkingThenReportsDone) {
    LoadWithSwitch(R"({"name": "Cup", "pos": [2, 1, 0], "components": [{"type": "ZovObject"}, {"type": "ZovDestroyable"}]})");
    auto* destroyable = Get<ZovDestroyable>("Cup");
    ZovObject* cup = Obj("Cup");
    ASSERT_NE(destroyable, nullptr);
    int done = 0;
    destroyable->StartAnim([&] { ++done; });
    // The object counts as busy from the call itself, before any frame has passed.
    EXPECT_TRUE(cup->IsInAction);
    EXPECT_TRUE(cup->Tweener().IsTweenPlaying(ZovDestroyable::kScaleDownTween));

    // Halfway along the curve through (1, 3): a quarter of each end and half the control point.
    Step(12);
    // From (2, 1) to (0, 0), x is 0.25 * 2 + 0.5 * 1 = 1 and y is 0.25 * 1 + 0.5 * 3 = 1.75.
    EXPECT_NEAR(cup->node()->localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(cup->node()->localPosition().y, 1.75f, 1e-3f);
    // The shrink waits 0.2 s.
    EXPECT_NEAR(cup->node()->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(cup->IsInAction);

    // These 13 frames carry the move past its end. The callback belongs to the move, so it is
    // checked here, before the shrink's own check.
    Step(13);
    EXPECT_NEAR(cup->node()->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(cup->node()->localPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cup->IsInAction);
    EXPECT_FALSE(destroyable->IsAnimating());

    Step(10);
    EXPECT_NEAR(cup->node()->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(cup->node()->localScale().y, 0.0f, 1e-4f);
    // The end of the shrink must not report a second time.
    EXPECT_EQ(done, 1);
}

// The arc's top is measured from the higher of the two ends. The cup above its parent got 1 + 2 =
// 3; this one starts at -3, so the parent's 0 counts and the control point lies at 2.
TEST_F(DestroyableTest, AnObjectBelowItsParentArcsTwoAboveTheParentWithoutACallback) {
    LoadWithSwitch(R"({"name": "Cup", "pos": [-2, -3, 0], "components": [{"type": "ZovObject"}, {"type": "ZovDestroyable"}]})");
    ZovObject* cup = Obj("Cup");
    Get<ZovDestroyable>("Cup")->StartAnim(nullptr);
    Step(12);
    // Control point (-1, 2): 0.25 * -3 + 0.5 * 2.
    EXPECT_NEAR(cup->node()->localPosition().y, 0.25f, 1e-3f);
    EXPECT_NEAR(cup->node()->localPosition().x, -1.0f, 1e-3f);
    Step(13);
    EXPECT_FALSE(cup->IsInAction);
}

TEST_F(DestroyableTest, EachThrowAwayShrinksWithItsOwnTweenThatIsGoneWhenDone) {
    LoadWithSwitch(R"({"name": "Cup", "pos": [1, 1, 0], "components": [{"type": "ZovObject"}, {"type": "ZovDestroyable"}]})");
    auto* destroyable = Get<ZovDestroyable>("Cup");
    ZovObject* cup = Obj("Cup");
    // Counts the shrink tweens in the chain by id, so a leftover from an earlier throw would show
    // up as a second one.
    auto shrinks = [&] { return cup->Tweener().GetExistingTweens(ZovDestroyable::kScaleDownTween).size(); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first round leaves the cup at scale zero on its parent's origin, so both are put
        // back before it is thrown again.
        cup->node()->SetLocalScale({1, 1, 1});
        cup->node()->SetLocalPosition({1, 1, 0});
        destroyable->StartAnim(nullptr);
        EXPECT_EQ(shrinks(), 1u);
        Step(12);
        EXPECT_NEAR(cup->node()->localScale().x, 1.0f, 1e-3f) << "the shrink waits its delay";
        Step(20);
        EXPECT_NEAR(cup->node()->localScale().x, 0.0f, 1e-4f);
        EXPECT_EQ(shrinks(), 0u) << "the finished shrink left the chain";
    }
}

TEST_F(DestroyableTest, AThrownAwayDestroyableNeverRespawns) {
    LoadWithSwitch(R"({"name": "Cup", "components": [{"type": "ZovObject"}, {"type": "ZovDestroyable"}]})");
    IRespawnable* respawnable = Get<ZovDestroyable>("Cup");
    EXPECT_FALSE(respawnable->HasRespawned());
    respawnable->SetHasRespawned(true);
    EXPECT_TRUE(respawnable->HasRespawned());
    // The flag set above makes no difference, and neither does the size of the argument.
    EXPECT_FALSE(respawnable->Respawn(0.1f));
    EXPECT_FALSE(respawnable->Respawn(10));
}

TEST_F(DestroyableTest, ARespawnableRecordsWhereItStartedAndHasNothingToReplay) {
    LoadWithSwitch(R"({"name": "Shelf", "pos": [1, 2, 0], "components": [{"type": "ZovObject"}], "children": [
        {"name": "Cup", "pos": [0.5, 0.25, 0], "rot": [0, 0, 30], "components": [{"type": "ZovObject"},
          {"type": "ZovRespawnable", "m_respawnTime": 2, "m_hasRespawnTween": true, "m_respawnTweenId": "tw_back"}]}]})");
    auto* respawnable = Get<ZovRespawnable>("Shelf/Cup");
    ASSERT_NE(respawnable, nullptr);
    // The origin is recorded in world space: the shelf's (1, 2) plus the cup's local (0.5, 0.25)
    // gives (1.5, 2.25).
    EXPECT_NEAR(respawnable->OriginPos().x, 1.5f, 1e-4f);
    EXPECT_NEAR(respawnable->OriginPos().y, 2.25f, 1e-4f);
    EXPECT_NEAR(respawnable->OriginRotation(), 30, 1e-3f);
    // The parent is kept twice, as the node in the hierarchy and as the play object; here both
    // belong to the shelf.
    EXPECT_EQ(respawnable->OriginTransformParent(), Find("Content")->Find("Shelf"));
    EXPECT_EQ(respawnable->OriginParent(), Obj("Shelf"));
    // The component names tw_back, but the scene above defines no such tween, so there is nothing
    // to play.
    EXPECT_FALSE(respawnable->Respawn(0.1f)) << "no respawn tween was set";
    respawnable->SetHasRespawned(true);
    EXPECT_TRUE(respawnable->HasRespawned());
}

}  // namespace
