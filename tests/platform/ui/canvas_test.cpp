/*
 * Checks how a canvas is sized against the screen and how screen points map onto rectangles. The
 * scaler tests vary match mode and resolution and read back the scale factor, canvas size and
 * world corners. The camera test hangs the canvas in front of an orthographic camera and converts
 * between pixels and local points; the last test does so without a camera for a tilted rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

class CanvasTest : public UiTest {};

// Reference 1920 x 1080 on a 16:9, a 20:9 and a 4:3 screen.
struct ScalerCase {
    CanvasScaler::ScreenMatchMode mode;
    // Weighs the width ratio (0) against the height ratio (1). The Expand and Shrink rows pass 0,
    // yet expect the smaller and the larger ratio.
    float match;
    // One factor per entry of screens, in the same order.
    float expected[3];
};

TEST_F(CanvasTest, ScalerModesOnThreeScreenRatios) {
    const int screens[3][2] = {{1920, 1080}, {2400, 1080}, {1024, 768}};
    using M = CanvasScaler::ScreenMatchMode;
    // The factors come from screen / reference: 2400 / 1920 = 1.25 and 1080 / 1080 = 1 on the
    // second screen, 1024 / 1920 = 0.533333 and 768 / 1080 = 0.711111 on the third. Expand takes
    // the smaller of the two, Shrink the larger.
    const ScalerCase cases[] = {
        {M::MatchWidthOrHeight, 0, {1, 1.25f, 0.533333f}},
        {M::MatchWidthOrHeight, 1, {1, 1, 0.711111f}},
        {M::MatchWidthOrHeight, 0.5f, {1, 1.118034f, 0.615840f}},  // the geometric mean of the ratios
        {M::Expand, 0, {1, 1, 0.533333f}},
        {M::Shrink, 0, {1, 1.25f, 0.711111f}},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->node()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    auto* rt = RectTransform::Of(canvas->node());
    for (const auto& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " match " << c.match << " screen "
                                            << screens[s][0] << "x" << screens[s][1]);
            Screen::SetResolution(app, screens[s][0], screens[s][1]);
            EXPECT_NEAR(canvas->scaleFactor(), c.expected[s], 1e-5);
            const float w = static_cast<float>(screens[s][0]), h = static_cast<float>(screens[s][1]);
            // Dividing by the factor gives canvas units: with Expand on the third screen, 1024 /
            // 0.533333 = 1920 by 768 / 0.533333 = 1440. The wide tolerance covers the rounded
            // factors in the table.
            ExpectNear(rt->sizeDelta(), {w / c.expected[s], h / c.expected[s]}, 0.05f);
            // The canvas covers the screen exactly, whatever its scale.
            ExpectNear(rt->GetWorldCorners()[0].xy(), {0, 0}, 0.01f);
            ExpectNear(rt->GetWorldCorners()[2].xy(), {w, h}, 0.01f);
        }
    }
}

TEST_F(CanvasTest, ExpandKeepsReferenceContentOnScreenShrinkFillsIt) {
    // A full-width bar authored for 1920 x 1080, on a 4:3 screen.
    Screen::SetResolution(app, 1024, 768);
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->node()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    RectTransform* bar = MakeBox("Bar", canvas->node(), {0, 0}, {1920, 100});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(bar->GetWorldCorners()[0].x, 0, 0.01);
    EXPECT_NEAR(bar->GetWorldCorners()[2].x, 1024, 0.01);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    Canvas::ForceUpdateCanvases();
    // At 0.711111 the bar is about 1365 px wide around x = 512, which puts its left edge near
    // -171.
    EXPECT_LT(bar->GetWorldCorners()[0].x, -100);  // cut off on both sides
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAtItsPlaneDistance) {
    Node* camNode = Node::Create("Camera");
    camNode->SetTag("MainCamera");
    camNode->SetPosition({2, 1, -10});
    auto* cam = camNode->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(100);
    Canvas::ForceUpdateCanvases();
    auto* rt = RectTransform::Of(canvas->node());
    ExpectNear(rt->sizeDelta(), {800, 600});
    const auto corners = rt->GetWorldCorners();
    // Orthographic size 5 is half the view's height, and 800 x 600 makes half its width 5 * 4 / 3
    // = 20 / 3. Around the camera at (2, 1) the view runs from y = -4 to 6, with the plane at z =
    // -10 + 100 = 90.
    ExpectNear(corners[0], {2 - 20.0f / 3, -4, 90});
    ExpectNear(corners[2], {2 + 20.0f / 3, 6, 90});
    EXPECT_EQ(canvas->eventCamera(), cam);

    // Canvas units are screen pixels here: a child's corner lands on its pixel, and back.
    RectTransform* box = MakeRect("Box", canvas->node(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {40, 20});
    ExpectNear(RectTransformUtility::WorldToScreenPoint(cam, box->GetWorldCorners()[0]), {100, 50}, 0.01f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {110, 60}, cam, local));
    ExpectNear(local, {10, 10}, 0.01f);
    // The box spans x 100 to 140 and y 50 to 70, so the two points lie a pixel inside and a pixel
    // outside its right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {139, 69}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {141, 60}, cam));
    // Following the camera.
    camNode->SetPosition({0, 0, -10});
    Canvas::ForceUpdateCanvases();
    ExpectNear(canvas->node()->position(), {0, 0, 90});
}

TEST_F(CanvasTest, ScreenPointsMeetRectanglesTurnedOutOfThePlane) {
    Canvas* canvas = MakeCanvas();
    RectTransform* card = MakeBox("Card", canvas->node(), {0, 0}, {100, 100});
    // Tipped back 60° about x: seen from the front it is half as tall.
    card->node()->SetLocalEulerAngles({60, 0, 0});
    Vector2 local;
    // cos 60° = 0.5, so 20 px above the centre at (400, 300) is 40 units up the card, while x is
    // not foreshortened.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(card, {410, 320}, nullptr, local));
    ExpectNear(local, {10, 40}, 0.01f);
    // Half the card's height, 50, shows as 25 px: the top edge is at y = 325, between the two
    // points.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(card, {400, 324}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(card, {400, 326}, nullptr));
    // Edge-on there is no point to find.
    card->node()->SetLocalEulerAngles({90, 0, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(card, {400, 300}, nullptr, local));
}

}  // namespace
