/*
 * Loads a small JSON menu into a scene and checks that a chainer component collects and plays the
 * tweens in its tree as the app steps frames. Load keeps the tree's root, and the position and
 * rotation helpers read their nodes through it. The component has no inner chainer until its first
 * frame, so a test steps once before it plays by id or reads chainer state.
 */
#include "tween/chain/tween_chainer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "platform/data/component_registry.h"
#include "platform/data/scene_file.h"
#include "tests/support/test_app.h"
#include "tween/components/tween_move.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// The first update of a step only waits, so after n updates a one-second step has run (n - 1) *
// 0.25 of its way: three updates give half.
constexpr float kDt = 0.25f;

// The value goes in unquoted, so it must already be JSON text, such as [0, 4] or 80. Equal minimum
// and maximum pin the duration to one second.
std::string OneSecondStep(const std::string& key, const std::string& value) {
    return R"({")" + key + R"(": )" + value +
           R"(, "m_tween": {"m_timeData": {"m_duration": {"m_min": 1, "m_max": 1}}}})";
}

// A menu whose panel slides, whose inactive overlay grows under the same id, and whose button
// spins under its own.
std::string Menu(const std::string& playOnCreate) {
    // playOnCreate is spliced in as a raw JSON array, such as ["tw_show"] or [].
    return R"({"name": "Menu", "components": [{"type": "TweenChainer", "m_playOnCreate": )" + playOnCreate +
           R"(}], "children": [
      {"name": "Panel", "components": [
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_show"}, "m_moveData": [)" +
           OneSecondStep("m_pos", "[0, 4]") + R"(]}]},
      {"name": "Overlay", "active": false, "components": [
        {"type": "TweenScale", "m_tweenData": {"m_id": "TW_SHOW"}, "m_scaleData": [)" +
           OneSecondStep("m_scale", "[3, 3]") + R"(]}]},
      {"name": "Button", "components": [
        {"type": "TweenRotation", "m_tweenData": {"m_id": "tw_spin"}, "m_rotationData": [)" +
           OneSecondStep("m_rotation", "80") + R"(]}]}]})";
}

class TweenChainerComponentTest : public AppTest {
protected:
    void SetUp() override { NewScene(); }
    Node* Load(const std::string& json) {
        root = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(Json::parse(json), "menu.json"));
        return root;
    }
    float PanelY() const { return TransformExt::LocalPos(root->Find("Panel")).y; }
    float Spin() const { return TransformExt::LocalRotation(root->Find("Button")); }
    Node* root = nullptr;
};

TEST_F(TweenChainerComponentTest, PlaysItsStartIdsOnItsFirstFrameAndRunsByItself) {
    Load(Menu(R"(["tw_show"])"));
    auto* chainer = root->GetComponent<TweenChainer>();
    EXPECT_EQ(chainer->tweener(), nullptr);
    Step(1, kDt);  // registered and started; this frame is the step's waiting update
    ASSERT_NE(chainer->tweener(), nullptr);
    // Three, because the tween on the inactive Overlay is collected too.
    EXPECT_EQ(chainer->tweener()->tweens().size(), 3u);
    EXPECT_EQ(PanelY(), 0.0f);
    // Three updates in all, so half way: the panel is at 4 * 0.5 = 2 and the scale at 1 + (3 - 1)
    // * 0.5 = 2.
    Step(2, kDt);
    EXPECT_EQ(PanelY(), 2.0f);
    EXPECT_EQ(TransformExt::GetScale(root->Find("Overlay")), Vector2(2, 2));
    Step(4, kDt);
    EXPECT_EQ(PanelY(), 4.0f);
    EXPECT_EQ(TransformExt::GetScale(root->Find("Overlay")), Vector2(3, 3));
    EXPECT_EQ(Spin(), 0.0f);
    EXPECT_FALSE(chainer->tweener()->IsPlaying());
}

TEST_F(TweenChainerComponentTest, WithNothingToPlayOnCreateItWaitsForPlay) {
    Load(Menu("[]"));
    auto* chainer = root->GetComponent<TweenChainer>();
    Step(3, kDt);
    EXPECT_FALSE(chainer->tweener()->IsPlaying());
    EXPECT_EQ(PanelY(), 0.0f);

    chainer->Play("tw_show");
    Step(3, kDt);
    EXPECT_EQ(PanelY(), 2.0f);
    EXPECT_EQ(Spin(), 0.0f);
    Step(3, kDt);
    EXPECT_EQ(PanelY(), 4.0f);
}

TEST_F(TweenChainerComponentTest, StopFastForwardAndReplayControlTheRunningChunks) {
    Load(Menu(R"(["tw_show", "tw_spin"])"));
    auto* chainer = root->GetComponent<TweenChainer>();
    Step(3, kDt);
    ASSERT_EQ(PanelY(), 2.0f);
    chainer->Stop();
    Step(3, kDt);
    EXPECT_EQ(PanelY(), 2.0f);
    EXPECT_EQ(Spin(), 40.0f);

    // Replay: what runs jumps to its end, then the start ids play again from there.
    chainer->Play("tw_spin");
    // This frame is the waiting update, so the spin is still at 40 when Replay sends it to 80.
    Step(1, kDt);
    chainer->Replay();
    EXPECT_EQ(Spin(), 80.0f);
    EXPECT_TRUE(chainer->tweener()->IsTweenPlaying("tw_show"));
    chainer->FastForward();
    EXPECT_EQ(PanelY(), 4.0f);
    EXPECT_FALSE(chainer->tweener()->IsPlaying());
}

TEST_F(TweenChainerComponentTest, PlayAndStopAreOpenToAuthoredCallbacks) {
    Load(Menu("[]"));
    auto* chainer = root->GetComponent<TweenChainer>();
    Step(1, kDt);
    const ComponentRegistry::Method* play = ComponentRegistry::FindMethod(*chainer, "TweenChainer", "Play");
    const ComponentRegistry::Method* stop = ComponentRegistry::FindMethod(*chainer, "TweenChainer", "Stop");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(stop, nullptr);
    // Play takes its id from the string argument, while Stop below gets a default one.
    CallbackArg arg;
    arg.kind = CallbackArg::Kind::String;
    arg.s = "tw_spin";
    (*play)(*chainer, arg);
    Step(3, kDt);
    EXPECT_EQ(Spin(), 40.0f);
    (*stop)(*chainer, CallbackArg{});
    // Two more running updates would have brought the spin to 80, so 40 shows that Stop took
    // effect.
    Step(2, kDt);
    EXPECT_EQ(Spin(), 40.0f);
}

TEST_F(TweenChainerComponentTest, CallsBeforeTheFirstFrameDoNothing) {
    Load(Menu("[]"));
    auto* chainer = root->GetComponent<TweenChainer>();
    // No frame has run, so each call meets a null tweener and must leave it null.
    chainer->Play("tw_show");
    chainer->Stop();
    chainer->FastForward();
    chainer->Replay();
    EXPECT_EQ(chainer->tweener(), nullptr);
    EXPECT_EQ(PanelY(), 0.0f);
}

}  // namespace
