#include "props/general/zov_destroyable.h"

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
    EXPECT_TRUE(cup->IsInAction);
    EXPECT_TRUE(cup->Tweener().IsTweenPlaying(ZovDestroyable::kScaleDownTween));

    // Halfway along the curve through (1, 3): a quarter of each end and half the control point.
    Step(12);
    EXPECT_NEAR(cup->node()->localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(cup->node()->localPosition().y, 1.75f, 1e-3f);
    // The shrink waits 0.2 s.
    EXPECT_NEAR(cup->node()->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(cup->IsInAction);

    Step(13);
    EXPECT_NEAR(cup->node()->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(cup->node()->localPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cup->IsInAction);
    EXPECT_FALSE(destroyable->IsAnimating());

    Step(10);
    EXPECT_NEAR(cup->node()->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(cup->node()->localScale().y, 0.0f, 1e-4f);
    EXPECT_EQ(done, 1);
}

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

}  // namespace
