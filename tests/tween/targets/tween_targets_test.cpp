/*
 * Runs the typed tweens against real scene nodes and checks what each target kind writes to its
 * component. A test builds a node, constructs a tween with a TargetType, calls Play, then steps
 * UpdateTween until it returns false and reads the component back. Expected values rest on one
 * timing rule: a segment spends its first update waiting at its start, then interpolates, and
 * writes its end on the update whose time passes the duration. The last tests cover target kinds
 * that are not served, nodes without the needed component, and parts destroyed during a run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/test_app.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/typed/c_tween_color.h"
#include "tween/typed/c_tween_fade.h"
#include "tween/typed/c_tween_move.h"
#include "tween/typed/c_tween_number.h"
#include "tween/typed/c_tween_rotation.h"
#include "tween/typed/c_tween_scale.h"
#include "tween/targets/tween_target_factory.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// A quarter is exact in binary, so summed steps hit 0.5 and 1.0 without rounding and many checks
// can use exact equality.
constexpr float kDt = 0.25f;

// UI nodes under a canvas; each test drives one target kind through a real tween.
class TweenTargetsTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvasNode = canvas;
    }
    // Parents the node to the canvas that SetUp made, so it must not be called before SetUp has
    // run.
    Node* UiNode(const std::string& name) {
        Node* n = Node::Create(name, canvasNode);
        n->AddComponent<RectTransform>();
        return n;
    }
    // The cap of 1000 updates keeps a tween that never ends from hanging the run; the caller's
    // assertions then see the unfinished value.
    static void Finish(ITween& t) {
        for (int k = 0; k < 1000 && t.UpdateTween(kDt); ++k) {
        }
    }

    Node* canvasNode = nullptr;
};

TEST_F(TweenTargetsTest, TransformAndSpriteRendererMoveAlikeAndTheSecondAddsARenderer) {
    Node* a = Node::Create("A");
    Node* b = Node::Create("B");
    a->SetLocalPosition({1, 1, 3});
    b->SetLocalPosition({1, 1, 3});
    CTweenMove viaTransform(a, Vector2{5, -3}, 1.0f, Easing::OutQuad, TargetType::Transform);
    CTweenMove viaRenderer(b, Vector2{5, -3}, 1.0f, Easing::OutQuad, TargetType::SpriteRenderer);
    // Checked before Play, because the renderer is added while the tween is being constructed, not
    // when it starts.
    EXPECT_EQ(a->GetComponent<SpriteRenderer>(), nullptr);
    ASSERT_NE(b->GetComponent<SpriteRenderer>(), nullptr);
    viaTransform.Play();
    viaRenderer.Play();
    // Seven updates cover the whole run and one more: the wait, four moving updates at 0.25 to
    // 1.0, the end at 1.25, and a call after the end that must change nothing.
    for (int k = 0; k < 7; ++k) {
        viaTransform.UpdateTween(kDt);
        viaRenderer.UpdateTween(kDt);
        EXPECT_EQ(a->localPosition(), b->localPosition()) << k;
    }
    EXPECT_EQ(b->localPosition(), Vector3(5, -3, 3));  // z untouched

    // b already carries the renderer added by viaRenderer, so these two constructors exercise the
    // case where the component exists.
    CTweenRotation turn(TargetType::SpriteRenderer, b, RotationData(-120, 0.5f, Easing::Linear, 0.0f));
    CTweenScale grow(TargetType::SpriteRenderer, b, ScaleData({2, 3}, 0.5f, Easing::Linear, 0.0f));
    turn.Play();
    grow.Play();
    Finish(turn);
    Finish(grow);
    EXPECT_NEAR(TransformExt::LocalRotation(b), -120.0f, 1e-3f);
    EXPECT_EQ(b->localScale(), Vector3(2, 3, 1));
    EXPECT_EQ(b->GetComponents<SpriteRenderer>().size(), 1u);  // an existing renderer is reused
}

TEST_F(TweenTargetsTest, SpriteRendererFadeAndColourAreNotClamped) {
    Node* n = Node::Create("N");
    auto* sr = n->AddComponent<SpriteRenderer>();
    sr->SetColor(Color{0.2f, 0.4f, 0.6f, 1});
    CTweenFade fade(n, 1.5f, 0.5f, 0.0f, Easing::Linear, TargetType::SpriteRenderer);
    fade.Play();
    Finish(fade);
    EXPECT_EQ(sr->color().a, 1.5f);
    EXPECT_EQ(sr->color().b, 0.6f);
    CTweenColor tint(n, Color{2, 0, 1, 0.5f}, 0.5f, 0.0f, Easing::Linear, TargetType::SpriteRenderer);
    tint.Play();
    tint.UpdateTween(kDt);
    tint.UpdateTween(kDt);
    // The first update waits and the second is at 0.25 / 0.5, half way: 0.2 + (2 - 0.2) * 0.5 =
    // 1.1, already above 1.
    EXPECT_NEAR(sr->color().r, 1.1f, 1e-6f);
    Finish(tint);
    EXPECT_EQ(sr->color().r, 2.0f);
    EXPECT_EQ(sr->color().a, 0.5f);
}

TEST_F(TweenTargetsTest, ImageFadeStopsAtOneAndItsRectMovesTurnsAndScales) {
    Node* n = UiNode("Img");
    auto* img = n->AddComponent<Image>();
    auto* rt = RectTransform::Of(n);
    img->SetColor(Color{1, 1, 1, 0.5f});
    CTweenFade fade(n, 1.5f, 1.0f, 0.0f, Easing::Linear, TargetType::Image);
    fade.Play();
    std::vector<float> alphas;
    while (fade.UpdateTween(kDt)) alphas.push_back(img->color().a);
    // The loop body is skipped for the update that returns false, yet that update writes the end
    // value, so it is collected here.
    alphas.push_back(img->color().a);
    // Unclamped, the run from 0.5 to 1.5 would give 0.5, 0.75, 1.0, 1.25, 1.5, 1.5; the last three
    // must come out as 1.
    for (float a : alphas) EXPECT_LE(a, 1.0f);
    EXPECT_EQ(alphas[0], 0.5f);   // the wait
    EXPECT_EQ(alphas[1], 0.75f);  // a quarter of the way to 1.5: under 1, written as is
    EXPECT_EQ(img->color().a, 1.0f);

    CTweenColor tint("tw_tint", TargetType::Image, n, {ColorData(Color{0, 0.5f, 1, 0.25f}, TweenData(TimeData(0.5f)))});
    tint.Play();
    Finish(tint);
    EXPECT_EQ(img->color().g, 0.5f);
    EXPECT_EQ(img->color().a, 0.25f);

    CTweenMove move("tw_in", n, Vector2{120, -40}, 0.5f, Easing::Linear, TargetType::Image);
    CTweenRotation turn("tw_turn", TargetType::Image, n, RotationData(200, 0.5f, Easing::Linear, 0.0f));
    CTweenScale scale("tw_pop", n, Vector2{2, 2}, 0.5f, 0.0f, Easing::Linear, TargetType::Image);
    move.Play();
    turn.Play();
    scale.Play();
    Finish(move);
    Finish(turn);
    Finish(scale);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(120, -40));
    EXPECT_NEAR(TransformExt::LocalRotation(n), -160.0f, 1e-3f);  // 200 reads back folded
    EXPECT_EQ(n->localScale(), Vector3(2, 2, 0));                  // UI scales write z = 0
}

TEST_F(TweenTargetsTest, RectTransformMovesTheAnchoredPosition) {
    Node* n = UiNode("Panel");
    auto* rt = RectTransform::Of(n);
    rt->SetAnchoredPosition({10, 10});
    // The By step adds to the position found at the start, (10, 10) to (10, 110), while the To
    // step names an absolute position. After a wait and half of the first step, y is 10 + 50 = 60.
    CTweenMove slide("tw_show", n,
                     std::vector<MoveData>{MoveData({0, 100}, 0.5f, TweenType::By, Easing::Linear, 0.0f),
                                           MoveData({-10, 0}, 0.5f, TweenType::To, Easing::Linear, 0.0f)},
                     TargetType::RectTransform);
    slide.Play();
    slide.UpdateTween(kDt);
    slide.UpdateTween(kDt);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 60));
    Finish(slide);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, 0));
    CTweenScale shrink(TargetType::RectTransform, n, ScaleData({0.5f, 0.25f}, 0.5f, Easing::Linear, 0.0f));
    shrink.Play();
    Finish(shrink);
    EXPECT_EQ(n->localScale(), Vector3(0.5f, 0.25f, 0));
}

TEST_F(TweenTargetsTest, CanvasGroupFadeSwitchesInteractionAtOne) {
    Node* n = UiNode("Popup");
    CTweenFade out(n, 0.0f, 1.0f, 0.0f, Easing::Linear, TargetType::CanvasGroup);
    // Fetched after the fade is constructed, since the node has no group until then.
    auto* group = n->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);  // added by the target
    out.Play();
    out.UpdateTween(kDt);  // the wait writes alpha 1: still interactive
    EXPECT_TRUE(group->interactable());
    out.UpdateTween(kDt);  // first write below 1
    EXPECT_EQ(group->alpha(), 0.75f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    Finish(out);
    EXPECT_EQ(group->alpha(), 0.0f);

    CTweenFade in(n, 1.0f, 1.0f, 0.0f, Easing::Linear, TargetType::CanvasGroup);
    in.Play();
    bool running = true;
    while (running) {
        running = in.UpdateTween(kDt);
        // At exactly the duration the alpha is already 1 while the tween still runs, so being in
        // progress is not enough to expect interaction off. The values below 1 are 0, 0.25, 0.5
        // and 0.75.
        if (running && group->alpha() < 1.0f) {
            EXPECT_FALSE(group->interactable()) << group->alpha();
        }
    }
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(TweenTargetsTest, TextNumbersAreWholeAndTextFadeIsNotClamped) {
    Node* n = UiNode("Score");
    auto* text = n->AddComponent<Text>();
    text->SetText("score");
    CTweenNumber count("tw_count", TargetType::Text, n, NumberData(0, 10, Easing::Linear, TimeData(1.0f)));
    count.Play();
    std::vector<std::string> shown;
    while (count.UpdateTween(0.1f)) shown.push_back(text->text());
    shown.push_back(text->text());
    for (const std::string& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    // The waiting update already writes the start value, so the old text "score" is gone after one
    // update.
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "10");
    EXPECT_EQ(shown[2], "2");  // 0.2f summed reads 2.0000002 or so, shown whole

    CTweenFade fade(n, 1.5f, 0.5f, 0.0f, Easing::Linear, TargetType::Text);
    fade.Play();
    Finish(fade);
    EXPECT_EQ(text->color().a, 1.5f);
    CTweenColor tint(n, Color{1, 0, 0, 1}, 0.5f, 0.0f, Easing::Linear, TargetType::Text);
    tint.Play();
    Finish(tint);
    EXPECT_EQ(text->color().g, 0.0f);

    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding half to even
    // would give 2 and -2. A small negative such as -0.3 must print as "0", without a minus sign.
    struct Case {
        float v;
        const char* s;
    } cases[] = {{2.5f, "3"}, {-2.5f, "-3"}, {0.49f, "0"}, {-0.3f, "0"}, {1234.5f, "1235"}, {99.49f, "99"}};
    for (const Case& c : cases) EXPECT_EQ(TargetText::FormatWhole(c.v), c.s) << c.v;
}

TEST_F(TweenTargetsTest, KindsATargetDoesNotServeOrPartsTheNodeLacksFinishAtOnce) {
    Node* bare = UiNode("Bare");  // a rect, but no image or text
    Node* plain = Node::Create("Plain");
    // An unserved kind yields no target at all, but a missing component does not: the Text number
    // target is created for a node without Text, and the lack shows only when the tween is played.
    EXPECT_EQ(TweenTargetFactory<TweenNumberData>::Instance().Create(TargetType::Image, bare), nullptr);
    EXPECT_EQ(TweenTargetFactory<TweenFadeData>::Instance().Create(TargetType::RectTransform, bare), nullptr);
    EXPECT_NE(TweenTargetFactory<TweenNumberData>::Instance().Create(TargetType::Text, bare), nullptr);

    // The first four name a served kind on a node that lacks the component; the last asks Image
    // for a number, which it does not serve.
    std::vector<std::shared_ptr<ITween>> tweens = {
        std::make_shared<CTweenFade>(bare, 0.0f, 1.0f, 0.0f, Easing::Linear, TargetType::Image),
        std::make_shared<CTweenColor>(bare, Color{1, 0, 0, 1}, 1.0f, 0.0f, Easing::Linear, TargetType::Text),
        std::make_shared<CTweenNumber>("tw_n", TargetType::Text, bare, NumberData(0, 5, Easing::Linear, TimeData(1.0f))),
        std::make_shared<CTweenMove>(plain, Vector2{3, 3}, 1.0f, Easing::Linear, TargetType::RectTransform),
        std::make_shared<CTweenNumber>("tw_n", TargetType::Image, plain, NumberData(0, 5, Easing::Linear, TimeData(1.0f))),
    };
    CTweenChainer c;
    for (auto& t : tweens) c.Add(t);
    int fired = 0;
    // One callback covers all five tweens. If one of them counted as running, the group would stay
    // open and the callback would be held back.
    c.PlayExistingAll([&] { ++fired; });
    EXPECT_FALSE(c.IsTweenPlaying("tw_n"));
    EXPECT_FALSE(c.Update(kDt));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(plain->localPosition(), Vector3(0, 0, 0));
    // Unlike the sprite renderer and the canvas group, a missing Image is not added by its target.
    EXPECT_EQ(bare->GetComponent<Image>(), nullptr);
}

TEST_F(TweenTargetsTest, ATargetWhosePartIsDestroyedMidRunWritesNothing) {
    Node* n = Node::Create("N");
    auto* sr = n->AddComponent<SpriteRenderer>();
    CTweenFade fade(n, 0.0f, 1.0f, 0.0f, Easing::Linear, TargetType::SpriteRenderer);
    fade.Play();
    fade.UpdateTween(kDt);
    Object::DestroyImmediate(sr);
    // Ten more updates are 2.5 seconds, well past the one-second duration, so the fade has to be
    // over whether it stops at the loss or runs out its time.
    for (int k = 0; k < 10; ++k) fade.UpdateTween(kDt);
    EXPECT_FALSE(fade.IsPlaying());
    Node* gone = Node::Create("Gone");
    CTweenMove move(gone, Vector2{1, 1}, 1.0f, Easing::Linear, TargetType::Transform);
    move.Play();
    // Here the whole node goes, before the first update, so even the wait has nothing to write to.
    Object::DestroyImmediate(gone);
    for (int k = 0; k < 10; ++k) move.UpdateTween(kDt);
    EXPECT_FALSE(move.IsPlaying());
}

}  // namespace
