/*
 * Checks how a Camera converts between world, screen and viewport space, which boxes it counts as
 * visible, how the main camera is chosen and how fields load from scene JSON. Where a result
 * depends on the screen, the test fixes the resolution first, then builds a camera on a new node
 * and compares it with values derived from size and aspect. The parameterised suites draw their
 * rows from the tables below each test body, so a new row is a new test.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/scene_file.h"
#include "platform/render/screen.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class CameraTest : public testing_support::AppTest {
protected:
    void SetUp() override { NewScene(); }
    // The default tag makes the camera a candidate for Camera::main(); pass another one to keep it
    // out of that choice.
    Camera* Make(const char* name, Vector3 pos, float size, const char* tag = "MainCamera") {
        Node* n = Node::Create(name);
        n->SetTag(tag);
        n->SetPosition(pos);
        auto* c = n->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        return c;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// size is half the view's height in world units, so the half width is size times aspect.
struct Case {
    int width, height;
    float size;
    float aspect;  // 0: the screen's
    Vector3 position;
};

// GoogleTest finds this by argument-dependent lookup when it prints a row, so it must stay in the
// same namespace as Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " size " << c.size << " aspect " << c.aspect;
}

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CameraRoundTrip, ConversionsAgreeBothWays) {
    const Case& c = GetParam();
    Screen::SetResolution(app, c.width, c.height);
    Camera* cam = Make("Cam", c.position, c.size);
    // Only the 800 x 600 row forces an aspect: 2.0 gives a half width of 3 * 2 = 6, where the
    // screen's own ratio would give 4.
    if (c.aspect > 0) cam->SetAspect(c.aspect);
    const float aspect = c.aspect > 0 ? c.aspect : static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(cam->aspect(), aspect);

    // The screen's corners and centre land where the view rectangle says.
    const float halfW = c.size * aspect;
    // The z passed in is a distance ahead of the camera, not a world z. For 1280 x 720 at size 5
    // the half width is 5 * 1.778 = 8.889, so pixel (0, 0) at distance 10 from a camera at z -10
    // is world (-8.889, -5, 0).
    ExpectNear(cam->ScreenToWorldPoint(Vector3{0, 0, 10}), c.position + Vector3{-halfW, -c.size, 10});
    ExpectNear(cam->ScreenToWorldPoint(Vector3{static_cast<float>(c.width), static_cast<float>(c.height), 10}),
               c.position + Vector3{halfW, c.size, 10});
    ExpectNear(cam->ViewportToWorldPoint(Vector3{0.5f, 0.5f, 3}), c.position + Vector3{0, 0, 3});

    // The third point lies inside the view in each row, 30% of the way to the right edge and 70%
    // towards the bottom. The fixed ones may fall outside, as (1.25, -2.5) does in the 1 x 1 row,
    // whose view reaches only 0.5 each way, so the conversions must not clamp.
    const Vector3 worlds[] = {{0, 0, 0}, {1.25f, -2.5f, 0}, c.position + Vector3{halfW * 0.3f, c.size * -0.7f, 5}};
    for (const Vector3& w : worlds) {
        const Vector3 s = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(s.z, w.z - c.position.z, 1e-4f);  // distance in front of the camera
        ExpectNear(cam->ScreenToWorldPoint(s), w);
        const Vector3 v = cam->WorldToViewportPoint(w);
        ExpectNear(cam->ViewportToWorldPoint(v), w);
        ExpectNear(cam->ViewportToScreenPoint(v), s);
        ExpectNear(cam->ScreenToViewportPoint(s), v);
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndAspects, CameraRoundTrip,
                         ::testing::Values(Case{1280, 720, 5, 0, {0, 0, -10}}, Case{720, 1280, 5, 0, {3, -2, -10}},
                                           Case{2048, 1536, 7.5f, 0, {-4, 1, -10}}, Case{64, 48, 2.4f, 0, {0, 0, -10}},
                                           Case{2436, 1125, 5, 0, {10, 10, -5}}, Case{800, 600, 3, 2.0f, {1, 1, -10}},
                                           Case{1, 1, 0.5f, 0, {0, 0, -1}}));

// At 200 x 100 and size 1 the view spans x -2..2 and y -1..1. Its top edge maps to y 100, one past
// the last pixel row, 99.
TEST_F(CameraTest, ScreenOriginIsBottomLeftWithYUp) {
    Screen::SetResolution(app, 200, 100);
    Camera* cam = Make("Cam", {0, 0, -10}, 1);
    const Vector3 top = cam->WorldToScreenPoint(Vector3{0, 1, 0});
    EXPECT_NEAR(top.y, 100, 1e-4f);
    const Vector3 left = cam->WorldToScreenPoint(Vector3{-2, 0, 0});
    EXPECT_NEAR(left.x, 0, 1e-4f);
    const Vector3 vp = cam->WorldToViewportPoint(Vector3{2, 1, 0});
    EXPECT_NEAR(vp.x, 1, 1e-5f);
    EXPECT_NEAR(vp.y, 1, 1e-5f);
}

TEST_F(CameraTest, RotatedCameraConvertsThroughItsRotation) {
    Screen::SetResolution(app, 100, 100);
    Camera* cam = Make("Cam", {0, 0, -10}, 1);
    // A quarter turn about z carries the middle of the view's right edge, (1, 0, 10) in camera
    // space, to (0, 1, 10); the camera's own z of -10 then gives world (0, 1, 0).
    cam->node()->SetLocalRotationZ(90);
    // The screen's right now points along world +y.
    ExpectNear(cam->ViewportToWorldPoint(Vector3{1, 0.5f, 10}), Vector3{0, 1, 0});
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(Vector3{0.3f, -0.6f, 2})), Vector3{0.3f, -0.6f, 2});
}

struct FrustumCase {
    const char* name;
    Vector3 centre, size;
    bool visible;
};
void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.name; }
class FrustumTest : public CameraTest, public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(FrustumTest, BoundsAgainstTheView) {
    Screen::SetResolution(app, 200, 100);  // view 4 x 2 units around the camera, z 0.3 .. 1000 ahead
    Camera* cam = Make("Cam", {0, 0, -10}, 1);
    const auto& c = GetParam();
    EXPECT_EQ(cam->IsVisible(Bounds(c.centre, c.size)), c.visible);
}

// Sizes are full extents, so a unit box reaches 0.5 from its centre. At x 2.5 its left side is
// exactly 2, the view's edge, and touching counts as visible; at 2.6 it is 2.1 and out. With the
// camera at z -10, a box at -9.8 is 0.2 ahead, short of the near plane, and one at 1000 is 1010
// ahead, beyond the far one.
INSTANTIATE_TEST_SUITE_P(Boxes, FrustumTest,
                         ::testing::Values(FrustumCase{"Inside", {0, 0, 0}, {1, 1, 0}, true},
                                           FrustumCase{"OverlapsRightEdge", {2.4f, 0, 0}, {1, 1, 0}, true},
                                           FrustumCase{"TouchesRightEdge", {2.5f, 0, 0}, {1, 1, 0}, true},
                                           FrustumCase{"PastRightEdge", {2.6f, 0, 0}, {1, 1, 0}, false},
                                           FrustumCase{"Above", {0, 1.6f, 0}, {1, 1, 0}, false},
                                           FrustumCase{"BelowButOverlapping", {0, -1.4f, 0}, {1, 1, 0}, true},
                                           FrustumCase{"BehindCamera", {0, 0, -11}, {1, 1, 0}, false},
                                           FrustumCase{"InsideNearPlane", {0, 0, -9.8f}, {1, 1, 0}, false},
                                           FrustumCase{"PastFarPlane", {0, 0, 1000}, {1, 1, 0}, false},
                                           FrustumCase{"ZeroSizeInside", {1, 0.5f, 0}, {0, 0, 0}, true},
                                           FrustumCase{"HugeAroundView", {0, 0, 0}, {100, 100, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = Make("Other", {0, 0, -10}, 5, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make("First", {0, 0, -10}, 5);
    Camera* second = Make("Second", {0, 0, -10}, 5);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->node()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    Object::DestroyImmediate(first->node());
    EXPECT_EQ(Camera::main(), nullptr);
    // The second camera is missing because its node is inactive, not because it was destroyed. The
    // untagged one is listed: the tag matters only to main().
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, ScreenSizeIsSettableAndNeverZero) {
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    // Zero and negative sizes are both raised to 1, so the aspect never divides by a zero height.
    Screen::SetResolution(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::SetResolution(300, 200);
    Camera* cam = Make("Cam", {0, 0, -10}, 1);
    EXPECT_EQ(cam->pixelWidth(), 300);
    EXPECT_EQ(cam->pixelHeight(), 200);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
}

TEST_F(CameraTest, ReadsItsFieldsFromSceneData) {
    Json j = Json::parse(R"({"name": "Cam", "tag": "MainCamera", "pos": [1, 2, -10], "components": [
        {"type": "Camera", "orthographicSize": 7.5, "depth": 2, "backgroundColor": "#FF0000",
         "clearFlags": "Depth", "cullingMask": 5}]})");
    Node* n = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(j, "test"));
    auto* c = n->GetComponent<Camera>();
    // The checks below dereference c, so a missing component has to end the test here.
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->orthographicSize(), 7.5f);
    EXPECT_FLOAT_EQ(c->depth(), 2);
    EXPECT_EQ(c->backgroundColor(), Color::red());
    EXPECT_EQ(c->clearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(c->cullingMask(), 5);
    EXPECT_EQ(Camera::main(), c);
}

}  // namespace
