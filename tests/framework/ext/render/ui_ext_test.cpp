/*
 * Checks helpers for UI rectangles, images, text, cameras, event triggers and animators against
 * platform components. The UI tests share a 1000 by 500 canvas, and Box adds child rectangles to
 * it, so expected edges and sizes follow from those numbers. The camera test places its rectangle
 * outside the canvas and sets the screen resolution itself. The animator test builds a controller
 * from JSON and steps it by hand with Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/ext/render/camera_extensions.h"
#include "framework/ext/render/event_trigger_ext.h"
#include "framework/ext/render/image_extensions.h"
#include "framework/ext/render/rect_transform_extensions.h"
#include "framework/ext/render/text_ext.h"
#include "framework/ext/scene/animator_extensions.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using R = RectTransformExtensions;

namespace {

class UiExtTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        root = Node::Create("Canvas");
        rootRt = root->AddComponent<RectTransform>();
        rootRt->SetSizeDelta({1000, 500});
    }
    // Puts the rectangle under the given parent, or under the canvas when there is none, so SetUp
    // must have run. Anchors stay as the component creates them; a test that needs stretched ones
    // calls R::Stretch afterwards.
    RectTransform* Box(const std::string& name, Vector2 size, Vector2 pivot = {0.5f, 0.5f}, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent ? parent : root);
        auto* rt = n->AddComponent<RectTransform>();
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        return rt;
    }
    Node* root = nullptr;
    RectTransform* rootRt = nullptr;
};

TEST_F(UiExtTest, SetSizeGrowsAboutThePivot) {
    // The child's pivot sits at the canvas centre (x = 0); (100, 100) grows to (200, 100).
    struct {
        // left is -pivotX * 200 and right is (1 - pivotX) * 200: a pivotX of 0.5 gives -100 and
        // 100.
        float pivotX, left, right;
    } cases[] = {{0, 0, 200}, {0.5f, -100, 100}, {1, -200, 0}};
    for (auto& c : cases) {
        auto* rt = Box("b", {100, 100}, {c.pivotX, 0.5f});
        R::SetSize(rt, Vector2{200, 100});
        // corners[0] serves as the lower left and corners[2] as the upper right, so their
        // difference gives the size.
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.left, 1e-3) << c.pivotX;
        EXPECT_NEAR(corners[2].x, c.right, 1e-3) << c.pivotX;
        EXPECT_NEAR(corners[2].y - corners[0].y, 100, 1e-3);
    }
    // Stretched anchors too.
    auto* stretched = Box("s", {0, 0});
    R::Stretch(stretched);
    // The stretched box first fills the 1000 wide canvas. A width of 1100 centred on x = 0 puts
    // the left edge at -550, outside the canvas.
    R::SetSize(stretched, Vector2{1100, 500});
    EXPECT_NEAR(stretched->GetWorldCorners()[0].x, -550, 1e-3);
}

TEST_F(UiExtTest, SizeRoundingMaxSizeAndOneOfSize) {
    auto* rt = Box("b", {100.125f, 50});
    // 100.125 is exact in binary and so a true tie between 100.12 and 100.13; it goes to the even
    // digit.
    EXPECT_FLOAT_EQ(R::Size(rt, true).x, 100.12f);
    R::SetSize(rt, Vector2{200, 100});
    // The longer side, 200, comes down to 50, and the other side follows by the same factor of
    // 0.25, from 100 to 25.
    R::SetMaxSize(rt, 50);
    EXPECT_NEAR(R::Width(rt), 50, 1e-4);
    EXPECT_NEAR(R::Height(rt), 25, 1e-4);
    R::SetSize(rt, Vector2{40, 30});
    // 40 by 30 already fits within 50, so the call must not enlarge it.
    R::SetMaxSize(rt, 50);
    EXPECT_NEAR(R::Width(rt), 40, 1e-4);
    R::SetOneOfSize(rt, 1, 12);
    EXPECT_NEAR(R::Height(rt), 12, 1e-4);
    // Index 0 or 1 names an axis, 2 does not: the size stays as it was and the log gets a message.
    R::SetOneOfSize(rt, 2, 99);
    EXPECT_NEAR(R::Width(rt), 40, 1e-4);
    EXPECT_TRUE(log.Contains("index 2 out of range"));
    // diff starts at a nonzero value so that the check below proves the call writes 0 to it, even
    // when it returns false.
    float diff = 5;
    EXPECT_FALSE(R::IsOutOfScreen(rt, 3, 0, diff));
    EXPECT_EQ(diff, 0);
}

TEST_F(UiExtTest, EdgesStretchScaleAndRotation) {
    auto* rt = Box("b", {10, 10});
    R::Stretch(rt);
    EXPECT_NEAR(R::Width(rt), 1000, 1e-3);
    EXPECT_NEAR(R::Height(rt), 500, 1e-3);
    R::SetLeft(rt, 10);
    R::SetRight(rt, 20);
    EXPECT_NEAR(R::Width(rt), 970, 1e-3);
    // The right inset is stored with the opposite sign: 20 inwards becomes an offsetMax.x of -20.
    // With 10 on the left, 1000 - 10 - 20 leaves the width of 970.
    EXPECT_EQ(rt->offsetMax().x, -20);
    R::SetScale(rt, Vector2{2, 3});
    EXPECT_EQ(rt->node()->localScale(), Vector3(2, 3, 0));
    R::SetRotation(rt, 270);
    // 270 degrees and -90 degrees are the same turn; the getter reports the signed form.
    EXPECT_NEAR(R::Rotation(rt), -90, 1e-3);
    R::Clamp(rt, {-1, -1}, {1, 1});
    R::SetPos(rt, Vector2{5, -5});
    // Each axis is limited on its own: 5 is cut to the upper bound 1, and -5 to the lower bound
    // -1.
    R::Clamp(rt, {-1, -1}, {1, 1});
    EXPECT_EQ(R::Pos(rt), Vector2(1, -1));
}

TEST_F(UiExtTest, ImageAlphaClampsTextAlphaDoesNot) {
    auto* img = Box("img", {10, 10})->node()->AddComponent<Image>();
    ImageExtensions::SetAlpha(img, 1.5f);
    EXPECT_FLOAT_EQ(img->color().a, 1);
    ImageExtensions::AddAlpha(img, -3);
    EXPECT_FLOAT_EQ(img->color().a, 0);
    const float rg[] = {0.5f, 0.5f};
    ImageExtensions::SetColor(img, Color{1, 1, 1, 1});
    // Two values set r and g alone; b and a keep the 1 from the line before.
    ImageExtensions::SetColor(img, rg);
    EXPECT_EQ(img->color(), (Color{0.5f, 0.5f, 1, 1}));
    ImageExtensions::SetScale(img, 2);
    EXPECT_EQ(img->node()->localScale(), Vector3(2, 2, 0));
    auto* txt = Box("txt", {10, 10})->node()->AddComponent<Text>();
    TextExt::SetAlpha(txt, 1.5f);
    EXPECT_FLOAT_EQ(TextExt::Alpha(txt), 1.5f);
}

TEST_F(UiExtTest, CornersOnTheRightScreenEdgeAreNotVisible) {
    Screen::SetResolution(800, 600);
    Node* camNode = Node::Create("Cam");
    camNode->SetTag("MainCamera");
    camNode->SetLocalPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    cam->SetOrthographicSize(3);  // 8 x 6 world units over 800 x 600 pixels
    Node* n = Node::Create("World");
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta({2, 2});
    n->SetLocalPosition({3, 0, 0});  // right edge exactly at x = 4, the screen's right border
    // The rectangle spans x from 2 to 4. The corners at x = 2 fall on pixel 600 and count, while
    // those at x = 4 fall on pixel 800, which is already past the last column.
    EXPECT_EQ(R::CountCornersVisibleFrom(rt, cam), 2);
    // Two corners out of four are enough for visible, but not for fully visible.
    EXPECT_TRUE(R::IsVisibleFrom(rt, cam));
    EXPECT_FALSE(R::IsFullyVisibleFrom(rt, cam));
    // The orthographic size is half the height, so the height is 2 * 3 = 6 and the width 6 * 800 /
    // 600 = 8.
    Bounds b = CameraExtensions::OrthoBounds(cam);
    EXPECT_NEAR(b.size().x, 8, 1e-4);
    EXPECT_NEAR(b.size().y, 6, 1e-4);
    // With a height of 0, width divided by height has no finite value, so the aspect ratio needs
    // special treatment for this check to hold.
    Screen::SetResolution(800, 0);
    Bounds b0 = CameraExtensions::OrthoBounds(cam);
    EXPECT_TRUE(std::isfinite(b0.size().x)) << "a zero screen height stays finite";
}

TEST_F(UiExtTest, EventTriggerListenerRegisteredOnceRunsLast) {
    Node* n = Node::Create("T");
    auto* trigger = n->AddComponent<EventTrigger>();
    std::vector<std::string> calls;
    EventTrigger::Token a = 0, b = 0;
    using T = EventTrigger::EventTriggerType;
    EventTriggerExt::AddEventTriggerListener(trigger, T::PointerDown, [&](PointerEventData&) { calls.push_back("a"); }, a);
    EventTriggerExt::AddEventTriggerListener(trigger, T::PointerDown, [&](PointerEventData&) { calls.push_back("b"); }, b);
    // Passing token a again replaces its earlier registration and moves it to the end. That is why
    // "a" is recorded once, and after "b".
    EventTriggerExt::AddEventTriggerListener(trigger, T::PointerDown, [&](PointerEventData&) { calls.push_back("a"); }, a);
    PointerEventData e;
    trigger->OnPointerDown(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    // Both listeners share one trigger entry for PointerDown instead of adding an entry each.
    EXPECT_EQ(trigger->triggers().size(), 1u);
}

}  // namespace

#include "platform/anim/animator_controller.h"

namespace {

class AnimatorExtTest : public AppTest {};

TEST_F(AnimatorExtTest, TagsParametersAndFinishingOnLayerZero) {
    NewScene();
    auto controller = AnimatorController::FromJson(Json::parse(R"({
      "parameters": [ { "name": "Go", "type": "Trigger" }, { "name": "Speed", "type": "Float" } ],
      "layers": [ { "name": "Base", "states": [
        { "name": "Idle", "tag": "idle", "speed": 2,
          "transitions": [ { "to": "Run", "duration": 0.5, "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] },
        { "name": "Run", "tag": "run" } ] } ] })"),
                                                   "test");
    ASSERT_TRUE(controller);
    Node* n = Node::Create("A");
    auto* animator = n->AddComponent<Animator>();
    // With the component disabled, the explicit Update calls below are what moves time forward;
    // they work in that state too.
    animator->SetEnabled(false);
    animator->SetRuntimeAnimatorController(controller);
    using P = AnimatorControllerParameterType;
    EXPECT_TRUE(AnimatorExtensions::HasParameterOfType(animator, "Go", P::Trigger));
    // Name and type must both match: Go exists, but as a Trigger.
    EXPECT_FALSE(AnimatorExtensions::HasParameterOfType(animator, "Go", P::Bool));
    EXPECT_FALSE(AnimatorExtensions::HasParameterOfType(animator, "speed", P::Float)) << "names are case-sensitive";
    animator->Update(0.01f);
    EXPECT_TRUE(AnimatorExtensions::IsPlayingTag(animator, "idle"));
    animator->Update(2.0f);
    EXPECT_TRUE(AnimatorExtensions::HasFinishedPlayingAnim(animator, "idle"));
    animator->SetTrigger("Go");
    // The transition to Run has a duration of 0.5, so a step of 0.1 stops inside it. A step long
    // enough to complete it would break the assertion that follows.
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(AnimatorExtensions::HasFinishedPlayingAnim(animator, "idle")) << "not during a transition";
}

}  // namespace
