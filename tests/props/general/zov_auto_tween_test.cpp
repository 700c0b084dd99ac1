/*
 * Loads a toy that carries one auto tween component, plays it through PlayAutoTween and steps
 * frames while watching both the toy's tween chain and the moved node's transform. The callbacks
 * bump local counters, so a test can tell a play that finished from one that was refused. Toy()
 * has to run before anything else in a test, since it loads the scene and binds the component to
 * the toy's play object. The four kinds share this path and differ in their play ids and in how
 * far they move or scale the target.
 */
#include "props/general/zov_auto_tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "props/general/zov_auto_tween_phone_ring.h"
#include "props/general/zov_auto_tween_scale_rotate.h"
#include "props/general/zov_auto_tween_shake.h"
#include "props/general/zov_auto_tween_squishy.h"
#include "tests/props/general/props_scene.h"

namespace {

class AutoTweenTest : public props_testing::PropsSceneTest {
protected:
    // A toy at (1, 2) carrying one auto tween of that type, built on the toy's play object.
    ZovAutoTween* Toy(const std::string& type, const std::string& fields = "") {
        // The extra fields land right behind the closing quote of the type, so a non-empty string
        // must begin with its own comma. With , "m_shakeSpeed": 0.3 the component reads {"type":
        // "ZovAutoTweenShake", "m_shakeSpeed": 0.3}.
        LoadWithSwitch(R"({"name": "Toy", "pos": [1, 2, 0], "components": [{"type": "ZovObject"}, {"type": ")" + type +
                       "\"" + fields + R"(}], "children": [{"name": "Face"}]})");
        auto* t = Get<ZovAutoTween>("Toy");
        // The tests expect the play and stop tweens to be in the toy's chain once this returns,
        // before anything has played.
        t->InitAutoTween(Obj("Toy"));
        return t;
    }
};

TEST_F(AutoTweenTest, EachKindPlaysItsPlayIdToTheEndAndStopsIntoItsStopIdWhateverIdIsGiven) {
    struct Kind {
        const char* type;
        const char* playId;
    };
    const Kind kinds[] = {{"ZovAutoTweenShake", "tw_auto_shake"},
                          {"ZovAutoTweenSquishy", "tw_auto_squishy"},
                          {"ZovAutoTweenPhoneRing", "tw_auto_phonering"},
                          {"ZovAutoTweenScaleRotate", "tw_auto_scalerotate"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        ZovAutoTween* t = Toy(k.type);
        // Fetched after Toy(), because every round loads a new toy and the chain belongs to that
        // toy's object.
        ZovTween& chain = Obj("Toy")->Tweener();
        // The stop tween's id is derived from the play id: tw_auto_shake stops into
        // tw_auto_shake_stop.
        const std::string stopId = std::string(k.playId) + "_stop";
        EXPECT_EQ(t->TargetObject(), Find("Content")->Find("Toy"));
        EXPECT_FALSE(chain.GetExistingTweens(k.playId).empty());
        EXPECT_FALSE(chain.GetExistingTweens(stopId).empty());

        int played = 0;
        t->PlayAutoTween("", [&] { ++played; });
        EXPECT_TRUE(chain.IsTweenPlaying(k.playId));
        Step(600);
        EXPECT_FALSE(chain.IsTweenPlaying(k.playId));
        EXPECT_EQ(played, 1);

        t->PlayAutoTween("", [&] { ++played; });
        // No frame is stepped after the second play, so the stop meets a tween that is still at
        // its start.
        int stopped = 0;
        // The id names no tween here, yet the running play is stopped. The callback runs inside
        // the call, which is why stopped is already 1 before the next step.
        t->StopAutoTween("tw_something_else", [&] { ++stopped; });
        EXPECT_EQ(stopped, 1);
        EXPECT_FALSE(chain.IsTweenPlaying(k.playId));
        EXPECT_TRUE(chain.IsTweenPlaying(stopId));
        Step(600);
        // The stopped chunk completes with nothing left in it.
        EXPECT_EQ(played, 2);
        // The target must come back to exactly its authored place (1, 2), so a stopped shake
        // leaves no offset behind.
        EXPECT_EQ(Find("Content")->Find("Toy")->localPosition().x, 1.0f);
        EXPECT_EQ(Find("Content")->Find("Toy")->localPosition().y, 2.0f);
    }
}

TEST_F(AutoTweenTest, AnIdThatNamesNoTweenStartsNothingAndNeverCallsBack) {
    ZovAutoTween* t = Toy("ZovAutoTweenShake");
    int played = 0;
    t->PlayAutoTween("tw_missing", [&] { ++played; });
    Step(60);
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(Obj("Toy")->Tweener().IsPlaying());
}

TEST_F(AutoTweenTest, TheDefaultsShowInHowFarTheTargetGoes) {
    struct Case {
        const char* type;
        const char* fields;
        const char* node;  // the moved node, under the toy
        bool scale;
        float furthest;    // lowest x, or highest x scale
    };
    // Positions are local. The toy starts at x = 1, so a tenth to the left is 0.9; Face starts at
    // its parent's origin, so the same shake reaches -0.1. The scaling kinds grow from 1 to 1.1.
    const Case cases[] = {
        // A shake goes a tenth to either side in x and never moves in y.
        {"ZovAutoTweenShake", "", "", false, 0.9f},
        {"ZovAutoTweenShake", R"(, "m_targetObject": {"ref": "Face"})", "Face", false, -0.1f},
        {"ZovAutoTweenScaleRotate", "", "", true, 1.1f},
        {"ZovAutoTweenSquishy", "", "", true, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.fields);
        ZovAutoTween* t = Toy(c.type, c.fields);
        platform::Node* toy = Find("Content")->Find("Toy");
        platform::Node* moved = *c.node ? toy->Find(c.node) : toy;
        EXPECT_EQ(t->TargetObject(), moved);
        t->PlayAutoTween("", {});
        // The seeds lie far outside any real value, so the first frame replaces them. toyX is read
        // before the first step, while the toy is still at rest.
        float lowX = 1e9f, highScale = -1e9f, lowY = 1e9f, highY = -1e9f, toyX = toy->localPosition().x;
        // The extreme is passed in the middle of the motion, so every frame is sampled instead of
        // the end state alone.
        for (int i = 0; i < 240; ++i) {
            Step();
            lowX = std::min(lowX, moved->localPosition().x);
            lowY = std::min(lowY, moved->localPosition().y);
            highY = std::max(highY, moved->localPosition().y);
            highScale = std::max(highScale, moved->localScale().x);
        }
        if (c.scale) {
            EXPECT_NEAR(highScale, c.furthest, 1e-3f);
        } else {
            EXPECT_NEAR(lowX, c.furthest, 1e-3f);
            // Equal lowest and highest values mean that y did not change in any sampled frame.
            EXPECT_FLOAT_EQ(lowY, highY);
        }
        // When a child is the target, the toy that carries the component must stay where it was.
        if (moved != toy) {
            EXPECT_FLOAT_EQ(toy->localPosition().x, toyX);
        }
    }
}

TEST_F(AutoTweenTest, AShakeTakesAsLongAsItsShakeSpeedSays) {
    auto framesToEnd = [&](const std::string& fields) {
        ZovAutoTween* t = Toy("ZovAutoTweenShake", fields);
        bool done = false;
        t->PlayAutoTween("", [&] { done = true; });
        int frames = 0;
        // The cap keeps a play that never calls back from hanging the test.
        while (!done && frames < 2000) {
            Step();
            ++frames;
        }
        return frames;
    };
    const int byDefault = framesToEnd("");
    const int slow = framesToEnd(R"(, "m_shakeSpeed": 0.3)");
    // A result of 2000 would mean the loop ended at its cap and not through the callback.
    EXPECT_LT(byDefault, 2000);
    // Twice the step time, less the frame each step waits.
    EXPECT_GT(slow, byDefault * 3 / 2);
}

TEST_F(AutoTweenTest, ASecondPlayWhileTheFirstRunsStartsNothingAndIsNeverCalledBack) {
    ZovAutoTween* t = Toy("ZovAutoTweenSquishy");
    int first = 0, second = 0;
    t->PlayAutoTween("", [&] { ++first; });
    // Five frames in, the first play is still running when the second one is asked for.
    Step(5);
    t->PlayAutoTween("", [&] { ++second; });
    Step(600);
    EXPECT_EQ(first, 1);
    // The refused play is dropped and not queued: its callback has not come even long after the
    // first play ended.
    EXPECT_EQ(second, 0);
    // Once over, it plays again.
    t->PlayAutoTween("", [&] { ++second; });
    Step(600);
    EXPECT_EQ(second, 1);
}

}  // namespace
