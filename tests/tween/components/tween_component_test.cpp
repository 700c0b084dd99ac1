/*
 * Loads small scenes from JSON, hands their tween components to a CTweenChainer and steps it in
 * quarter-second updates, checking position, rotation, scale, colour and text both midway and at
 * the end. The usual path is Load to build the tree, Add to register and set up the components
 * found there, PlayExistingTween to start those with a given id, then Update or Drain to move time
 * on. Midway values come from counting updates, so kDt and the one-second steps have to change
 * together. Other cases cover a lost target, a cloned tree, a second setup during a run and a
 * component that was not set up.
 */
#include "tween/components/tween_component.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "platform/data/instantiate.h"
#include "platform/data/scene_file.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "tests/support/test_app.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/components/tween_color.h"
#include "tween/components/tween_fade.h"
#include "tween/components/tween_move.h"
#include "tween/components/tween_number.h"
#include "tween/components/tween_rotation.h"
#include "tween/components/tween_scale.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// A quarter-second frame: a 1 s step is one waiting update, four moving ones and the update
// that passes the end (six in all).
constexpr float kDt = 0.25f;

// One linear 1 s To step, as authored.
std::string OneSecondStep(const std::string& key, const std::string& value) {
    // The value is pasted in as raw JSON, so a string must bring its own quotes, as the colour
    // below does with R"("#FF0000")". Equal m_min and m_max pin the duration to exactly 1 s, which
    // the update counts rely on.
    return R"({")" + key + R"(": )" + value +
           R"(, "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
                "m_timeData": {"m_duration": {"m_min": 1, "m_max": 1}}}})";
}

class TweenComponentTest : public AppTest {
protected:
    // Load adds its tree to the active scene, so a new scene has to exist before each test body
    // runs.
    void SetUp() override { NewScene(); }

    Node* Load(const std::string& json) {
        return app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(Json::parse(json), "panel.json"));
    }
    // Steps the chainer until Update returns false and gives the number of updates spent. The
    // limit keeps a tween that does not end from hanging the test; such a run returns the limit.
    static int Drain(CTweenChainer& c, int limit = 100) {
        // Counting starts at one because the update that returns false ends the loop without
        // reaching the increment.
        int n = 1;
        while (c.Update(kDt) && n < limit) ++n;
        return n;
    }
    static Vector2 Pos(const Node* n) { return TransformExt::LocalPos(n); }
};

// One panel holds all the component kinds under five ids, so the test can start each id in turn
// and see that only its own tweens act. Three tweens share tw_show across two nodes, one of them
// inactive, and have to run side by side as one chunk.
TEST_F(TweenComponentTest, AuthoredComponentsOfEveryKindLoadAndPlayById) {
    Node* root = Load(R"({"name": "Panel", "children": [
      {"name": "Box", "components": [
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_show"}, "m_type": "Transform",
         "m_moveData": [)" + OneSecondStep("m_pos", "[4, 0]") + R"(]},
        {"type": "TweenRotation", "m_tweenData": {"m_id": "tw_show"}, "m_type": "Transform",
         "m_rotationData": [)" + OneSecondStep("m_rotation", "90") + R"(]},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_grow"}, "m_type": "Transform",
         "m_scaleData": [)" + OneSecondStep("m_scale", "[2, 2]") + R"(],
         "m_loopData": {"m_loopCount": 1, "m_loopType": "Yoyo"}}]},
      {"name": "Pusher", "components": [
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_push", "m_otherTarget": {"ref": "../Target"}},
         "m_type": "Transform", "m_moveData": [)" + OneSecondStep("m_pos", "[0, 5]") + R"(]}]},
      {"name": "Target", "pos": [1, 1, 0]},
      {"name": "Sign", "active": false, "components": [
        {"type": "SpriteRenderer"},
        {"type": "TweenFade", "m_tweenData": {"m_id": "tw_show"}, "m_type": "SpriteRenderer",
         "m_fadeData": [)" + OneSecondStep("m_alpha", "0") + R"(]},
        {"type": "TweenColor", "m_tweenData": {"m_id": "tw_tint"}, "m_type": "SpriteRenderer",
         "m_colorData": [)" + OneSecondStep("m_color", R"("#FF0000")") + R"(]}]},
      {"name": "Counter", "components": [
        {"type": "Text"},
        {"type": "TweenNumber", "m_tweenData": {"m_id": "tw_count"}, "m_type": "Text",
         "m_numData": {"m_from": 0, "m_to": 10, "m_timeData": {"m_duration": {"m_min": 1, "m_max": 1}}}}]}
    ]})");
    // Checked straight after loading, so a message here can only come from reading the authored
    // data and not from a tween run.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    Node* box = root->Find("Box");
    Node* target = root->Find("Target");
    Node* sign = root->Find("Sign");
    auto* signRenderer = sign->GetComponent<SpriteRenderer>();

    CTweenChainer chainer;
    chainer.Add(root, true);  // the inactive Sign's tweens too
    // Three tweens on Box, one on Pusher, two on Sign and one on Counter. The later lookups depend
    // on all of them, hence an assertion that stops the test.
    ASSERT_EQ(chainer.tweens().size(), 7u);

    int fired = 0;
    // The id is authored in lower case, so this also shows that lookup ignores case. The callback
    // belongs to the whole group: fired ends at 1 although three tweens ran.
    ASSERT_TRUE(chainer.PlayExistingTween("TW_SHOW", [&] { ++fired; }));
    chainer.Update(kDt);
    chainer.Update(kDt);
    chainer.Update(kDt);
    // Three updates are one waiting and two moving, so 0.5 s of the 1 s step has passed: x is 4 *
    // 0.5 = 2, the rotation 90 * 0.5 = 45, and alpha has gone from 1 halfway to 0.
    EXPECT_EQ(Pos(box), Vector2(2, 0));
    EXPECT_FLOAT_EQ(TransformExt::LocalRotation(box), 45);
    EXPECT_FLOAT_EQ(signRenderer->color().a, 0.5f);
    EXPECT_TRUE(chainer.IsTweenPlaying("tw_show"));
    // Three of the six updates are spent, which leaves two moving ones and the one that passes the
    // end.
    EXPECT_EQ(Drain(chainer), 3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Pos(box), Vector2(4, 0));
    EXPECT_FLOAT_EQ(TransformExt::LocalRotation(box), 90);
    EXPECT_EQ(signRenderer->color().a, 0.0f);
    EXPECT_EQ(Pos(target), Vector2(1, 1));  // another id

    // The pusher drives its other target, never itself.
    ASSERT_TRUE(chainer.PlayExistingTween("tw_push"));
    Drain(chainer);
    EXPECT_EQ(Pos(target), Vector2(0, 5));
    EXPECT_EQ(Pos(root->Find("Pusher")), Vector2(0, 0));
    // SceneNode reports the node being driven, not the one that carries the component.
    EXPECT_EQ(chainer.GetExistingTween("tw_push")->SceneNode(), target);

    // The authored loop: one yoyo pass out and one back.
    ASSERT_TRUE(chainer.PlayExistingTween("tw_grow"));
    // Six updates cover the outward pass, with the sixth going past its end. The scale still reads
    // 2 there because the way back has not yet moved it.
    for (int i = 0; i < 6; ++i) chainer.Update(kDt);
    EXPECT_EQ(TransformExt::GetScale(box), Vector2(2, 2));
    Drain(chainer);
    EXPECT_EQ(TransformExt::GetScale(box), Vector2(1, 1));

    ASSERT_TRUE(chainer.PlayExistingTween("tw_tint"));
    Drain(chainer);
    EXPECT_EQ(signRenderer->color(), Color(1, 0, 0, 1));  // all four channels, alpha included

    ASSERT_TRUE(chainer.PlayExistingTween("tw_count"));
    // One waiting and two moving updates bring the count from 0 to halfway, 10 * 0.5 = 5.
    for (int i = 0; i < 3; ++i) chainer.Update(kDt);
    EXPECT_EQ(root->Find("Counter")->GetComponent<Text>()->text(), "5");
    Drain(chainer);
    EXPECT_EQ(root->Find("Counter")->GetComponent<Text>()->text(), "10");
}

// A missing target and a destroyed one must both fall back to the component's own node. The JSON
// also leaves out m_type, and the move still lands in the local position that Pos reads.
TEST_F(TweenComponentTest, WithoutAnOtherTargetOrWhenItIsGoneTheOwnObjectMoves) {
    Node* root = Load(R"({"name": "Root", "children": [
      {"name": "Self", "components": [
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_a"}, "m_moveData": [)" + OneSecondStep("m_pos", "[3, 0]") + R"(]},
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_b", "m_otherTarget": {"ref": "../Other"}},
         "m_moveData": [)" + OneSecondStep("m_pos", "[0, 3]") + R"(]}]},
      {"name": "Other"}]})");
    Node* self = root->Find("Self");
    // Destroyed before Add, so the reference is already dead when the chainer sets the component
    // up.
    Object::DestroyImmediate(root->Find("Other"));

    CTweenChainer chainer;
    chainer.Add(self, false);
    EXPECT_EQ(chainer.GetExistingTween("tw_a")->SceneNode(), self);
    EXPECT_EQ(chainer.GetExistingTween("tw_b")->SceneNode(), self);
    ASSERT_TRUE(chainer.PlayExistingTween({"tw_a", "tw_b"}));
    Drain(chainer);
    // Had tw_b been skipped for want of its target, the node would have stopped at (3, 0).
    EXPECT_EQ(Pos(self), Vector2(0, 3));  // both ran on it, in id order
}

// The reference "../Lid" must lead to the Lid inside the copy. Were it still bound to the source
// tree, playing the clone would move the original toy, so both Lids are checked.
TEST_F(TweenComponentTest, AClonedObjectCarriesItsTweenSettingsAndTargetsItsOwnParts) {
    Node* root = Load(R"({"name": "Toy", "children": [
      {"name": "Pusher", "components": [
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_push", "m_otherTarget": {"ref": "../Lid"}},
         "m_loopData": {"m_loopCount": 1, "m_loopType": "Yoyo"},
         "m_moveData": [)" + OneSecondStep("m_pos", "[0, 2]") + R"(]}]},
      {"name": "Lid"}]})");
    Node* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* move = copy->Find("Pusher")->GetComponent<TweenMove>();
    EXPECT_EQ(move->m_loopData.m_loopCount, 1);
    EXPECT_EQ(move->m_loopData.m_loopType, Loop::Yoyo);
    ASSERT_EQ(move->m_moveData.size(), 1u);

    CTweenChainer chainer;
    chainer.Add(copy, true);
    EXPECT_EQ(chainer.GetExistingTween("tw_push")->SceneNode(), copy->Find("Lid"));
    ASSERT_TRUE(chainer.PlayExistingTween("tw_push"));
    // Enough updates to finish the outward pass, leaving the Lid at its far point before the yoyo
    // brings it home.
    for (int i = 0; i < 6; ++i) chainer.Update(kDt);
    EXPECT_EQ(Pos(copy->Find("Lid")), Vector2(0, 2));
    EXPECT_EQ(Pos(root->Find("Lid")), Vector2(0, 0));
    Drain(chainer);
    EXPECT_EQ(Pos(copy->Find("Lid")), Vector2(0, 0));
}

// Setting a component up again replaces its tween. The old run has to be stopped first, or its
// owner would wait on a tween that the component no longer holds and its callback would not
// arrive.
TEST_F(TweenComponentTest, SetupDuringARunStopsTheOldRunInsteadOfAbandoningIt) {
    Node* root = Load(R"({"name": "Box", "components": [
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_show"}, "m_moveData": [)" +
                      OneSecondStep("m_pos", "[4, 0]") + R"(]}]})");
    auto* move = root->GetComponent<TweenMove>();
    CTweenChainer first;
    first.Add(root, false);
    int fired = 0;
    ASSERT_TRUE(first.PlayExistingTween("tw_show", [&] { ++fired; }));
    first.Update(kDt);
    first.Update(kDt);
    // One waiting and one moving update: a quarter of the way to x = 4.
    ASSERT_EQ(Pos(root), Vector2(1, 0));
    // Kept only to compare identity after the second setup; it is not dereferenced.
    const CTweenMove* oldTween = move->tween();

    // A second owner registers the same component.
    CTweenChainer second;
    second.Add(root, false);
    EXPECT_NE(move->tween(), oldTween);
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_FALSE(first.IsTweenPlaying("tw_show"));

    // The first owner's chunk completes on its next update, and nothing drives the box on.
    EXPECT_FALSE(first.Update(kDt));
    // The callback arrives although the run was cut short at x = 1, so a caller cannot read it as
    // proof that the end value was reached.
    EXPECT_EQ(fired, 1);
    first.Update(kDt);
    EXPECT_EQ(Pos(root), Vector2(1, 0));

    // The new tween plays from where the box is and reaches the end.
    ASSERT_TRUE(second.PlayExistingTween("tw_show"));
    second.Update(kDt);
    second.Update(kDt);
    // The new run covers the remaining distance in a full second: after one moving update x is 1 +
    // (4 - 1) * 0.25 = 1.75.
    EXPECT_EQ(Pos(root), Vector2(1.75f, 0));
    Drain(second);
    EXPECT_EQ(Pos(root), Vector2(4, 0));
}

// Start and target alpha are both 1, so without the flip nothing would visibly change. With it the
// fade starts from 0, and one waiting plus one moving update give 0.25.
TEST_F(TweenComponentTest, AFadeAuthoredToFlipStartsFromTheOppositeEnd) {
    Node* root = Load(R"({"name": "Glow", "components": [
        {"type": "SpriteRenderer"},
        {"type": "TweenFade", "m_tweenData": {"m_id": "tw_glow"}, "m_type": "SpriteRenderer",
         "m_shouldFlipOnStart": true, "m_fadeData": [)" +
                      OneSecondStep("m_alpha", "1") + R"(]}]})");
    auto* renderer = root->GetComponent<SpriteRenderer>();
    ASSERT_EQ(renderer->color().a, 1.0f);
    CTweenChainer chainer;
    chainer.Add(root, false);
    ASSERT_TRUE(chainer.PlayExistingTween("tw_glow"));
    chainer.Update(kDt);
    chainer.Update(kDt);
    EXPECT_FLOAT_EQ(renderer->color().a, 0.25f);
    Drain(chainer);
    EXPECT_EQ(renderer->color().a, 1.0f);
}

// The tween object is created by setup. Until then Play and FastForward must be harmless calls,
// UpdateTween must report nothing left to run, and only the authored id can be read.
TEST_F(TweenComponentTest, BeforeSetupAComponentHasNothingToRun) {
    Node* n = Node::Create("Bare");
    auto* move = n->AddComponent<TweenMove>();
    move->m_tweenData.m_id = "tw_x";
    EXPECT_EQ(move->tween(), nullptr);
    EXPECT_EQ(move->SceneNode(), nullptr);
    EXPECT_FALSE(move->IsPlaying());
    move->Play();
    move->FastForward();
    EXPECT_FALSE(move->UpdateTween(kDt));
    EXPECT_EQ(move->TweenId(), "tw_x");
}

}  // namespace

namespace {

TEST_F(TweenComponentTest, ChainerInfoNamesEachComponentKind) {
    Node* root = Load(R"({"name": "Panel", "components": [
        {"type": "TweenMove", "m_tweenData": {"m_id": "tw_a"}, "m_moveData": [)" + OneSecondStep("m_pos", "[1, 0]") + R"(]},
        {"type": "TweenRotation", "m_tweenData": {"m_id": "tw_b"}, "m_rotationData": [)" + OneSecondStep("m_rotation", "9") + R"(]},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_c"}, "m_scaleData": [)" + OneSecondStep("m_scale", "[2, 2]") + R"(]}]})");
    CTweenChainer chainer;
    chainer.Add(root, false);
    std::vector<TweenAnimationType> kinds;
    for (auto& info : chainer.GetAllTweenInfo()) kinds.push_back(info.tweenType);
    // The expected list is in component order, so the check covers the order of GetAllTweenInfo as
    // well as the kinds.
    EXPECT_EQ(kinds, (std::vector<TweenAnimationType>{TweenAnimationType::Move, TweenAnimationType::Rotation,
                                                       TweenAnimationType::Scale}));
}

}  // namespace
