/*
 * Checks the vector, integer-vector and rectangle helpers against worked values, then the
 * conversions from a screen or world point to a position local to a UI rect. The pure helpers need
 * no scene, so they run as plain tests, several from tables whose failing row is printed. The
 * conversions need a live node and, in one test, a camera, so they share a fixture that puts one
 * panel in a new scene. Results are compared exactly except where a division or the camera can
 * round them.
 */
#include "framework/ext/value/vector2_ext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "framework/ext/value/rect_ext.h"
#include "framework/ext/value/vector2_int_ext.h"
#include "framework/ext/value/vector3_ext.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_app.h"

namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

TEST(Vector2ExtConvert, ToVector3AndToVector2Int) {
    EXPECT_EQ(Vector2Ext::ToVector3({1, 2}), (Vector3{1, 2, 0}));
    struct Case {
        Vector2 v;
        Vector2Int expected;
    };
    // Conversion truncates toward zero: 1.9 gives 1 and -1.9 gives -1, where flooring would give
    // -2. A plain C++ cast of NaN or 3e9 to int is undefined, so the last two rows pin an explicit
    // rule: NaN becomes 0 and values out of range stop at the int limits.
    for (const Case& c : std::vector<Case>{
             {{1.9f, -1.9f}, {1, -1}},
             {{0.5f, -0.5f}, {0, 0}},
             {{std::nanf(""), 3}, {0, 3}},
             {{3e9f, -3e9f}, {INT_MAX, INT_MIN}},
         }) {
        EXPECT_EQ(Vector2Ext::ToVector2Int(c.v), c.expected) << c.v;
    }
    EXPECT_EQ(Vector2Ext::Create(2), (Vector2{2, 2}));
    EXPECT_EQ(Vector2Ext::ToFloats({1, 2}), (std::vector<float>{1, 2}));
    EXPECT_EQ(Vector2Ext::ToListFloat({3, 4}), (std::vector<float>{3, 4}));
}

TEST(Vector2ExtMath, LerpWithOffsetClampsT) {
    const Vector2 a{0, 0}, b{10, 20}, off{1, 1};
    // Halfway from a to b is (5, 10), and the offset is added after the blend, giving (6, 11).
    // Below, t = 2 counts as 1 and t = -1 as 0, so the offset is the only way past either end.
    EXPECT_EQ(Vector2Ext::LerpWithOffset(a, b, 0.5f, off), (Vector2{6, 11}));
    EXPECT_EQ(Vector2Ext::LerpWithOffset(a, b, 2.0f, off), (Vector2{11, 21}));
    EXPECT_EQ(Vector2Ext::LerpWithOffset(a, b, -1.0f, off), (Vector2{1, 1}));
}

TEST(Vector2ExtTests, ZeroAndApproximateEquality) {
    struct Case {
        Vector2 v;
        bool zero;
    };
    // The rows fit flooring each component: 0.999 floors to 0 and counts as zero, while -0.1
    // floors to -1 and does not. NaN is not zero.
    for (const Case& c : std::vector<Case>{
             {{0.9f, 0.5f}, true},
             {{-0.1f, 0}, false},
             {{0, 0}, true},
             {{1, 0}, false},
             {{0, 0.999f}, true},
             {{std::nanf(""), 0}, false},
         }) {
        EXPECT_EQ(Vector2Ext::IsZero(c.v), c.zero) << c.v;
    }
    EXPECT_TRUE(Vector2Ext::IsApproximatelyZero({0, -0.0f}));
    EXPECT_FALSE(Vector2Ext::IsApproximatelyZero({1e-7f, 0}));  // the tolerance is relative
    // Near 1000 this difference is about 0.0001, roughly one part in ten million, and passes; a
    // thousandth at 1 does not.
    EXPECT_TRUE(Vector2Ext::IsEqual({1000, 1}, {1000.0001f, 1}));
    EXPECT_FALSE(Vector2Ext::IsEqual({1, 1}, {1.001f, 1}));
}

TEST(Vector2ExtMath, ClampAspectAndComponents) {
    EXPECT_EQ(Vector2Ext::ClampVec2({-5, 15}, Vector2{0, 0}, Vector2{10, 10}), (Vector2{0, 10}));
    // The scalar overload applies one range to both axes: 5 comes down to 4 and -3 goes up to 0.
    EXPECT_EQ(Vector2Ext::ClampVec2({5, -3}, 0.0f, 4.0f), (Vector2{4, 0}));
    // The longer side is brought to the given size and the other follows: 200 x 100 is halved, 50
    // x 300 is divided by 3.
    EXPECT_EQ(Vector2Ext::AspectRatio({200, 100}, 100), (Vector2{100, 50}));
    const Vector2 tall = Vector2Ext::AspectRatio({50, 300}, 100);
    EXPECT_FLOAT_EQ(tall.x, 50.0f / 3.0f);
    EXPECT_FLOAT_EQ(tall.y, 100);
    EXPECT_EQ(Vector2Ext::AspectRatio({100, 20}, 100), (Vector2{100, 20}));
    // Compares signed values, so 3 wins although -7 has the larger magnitude.
    EXPECT_EQ(Vector2Ext::Max({3, -7}), 3);
    EXPECT_EQ(Vector2Ext::Mul({2, 3}, Vector2{4, 5}), (Vector2{8, 15}));
    EXPECT_EQ(Vector2Ext::Mul({2, 3}, 2.0f), (Vector2{4, 6}));
    EXPECT_EQ(Vector2Ext::Add({2, 3}, {1, 1}), (Vector2{3, 4}));
    EXPECT_EQ(Vector2Ext::AddX({2, 3}, 1), (Vector2{3, 3}));
    EXPECT_EQ(Vector2Ext::AddY({2, 3}, 1), (Vector2{2, 4}));
    EXPECT_EQ(Vector2Ext::SetX({2, 3}, 9), (Vector2{9, 3}));
    EXPECT_EQ(Vector2Ext::SetY({2, 3}, 9), (Vector2{2, 9}));
}

TEST(Vector3ExtTest, ComponentEdits) {
    // Being const, v stays (1, 2, 3) for each check; the edits must come back as new values.
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector3Ext::ToVector2(v), (Vector2{1, 2}));
    EXPECT_EQ(Vector3Ext::SetX(v, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(Vector3Ext::SetY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(Vector3Ext::SetZ(v, 9), (Vector3{1, 2, 9}));
    EXPECT_EQ(Vector3Ext::AddX(v, 1), (Vector3{2, 2, 3}));
    EXPECT_EQ(Vector3Ext::AddY(v, 1), (Vector3{1, 3, 3}));
    EXPECT_EQ(Vector3Ext::AddZ(v, 1), (Vector3{1, 2, 4}));
    EXPECT_EQ(Vector3Ext::ToFloats(v), (std::vector<float>{1, 2, 3}));
}

TEST(Vector2IntExtTest, ComponentEditsAndFlip) {
    const Vector2Int v{2, 7};
    EXPECT_EQ(Vector2IntExt::ToVector2(v), (Vector2{2, 7}));
    EXPECT_EQ(Vector2IntExt::SetX(v, 5), (Vector2Int{5, 7}));
    EXPECT_EQ(Vector2IntExt::SetY(v, 5), (Vector2Int{2, 5}));
    EXPECT_EQ(Vector2IntExt::AddX(v, 1), (Vector2Int{3, 7}));
    EXPECT_EQ(Vector2IntExt::AddY(v, -1), (Vector2Int{2, 6}));
    EXPECT_EQ(Vector2IntExt::Flip(v), (Vector2Int{7, 2}));
}

TEST(RectExtTest, TouchingRectanglesDoNotIntersect) {
    const Rect unit{0, 0, 1, 1};
    struct Case {
        Rect other;
        bool expected;
    };
    // A rect is position then size, so {-1, -1, 1, 1} ends at 0 and meets the unit square only at
    // a corner. Shared edges and corners do not count as overlap.
    for (const Case& c : std::vector<Case>{
             {{1, 0, 1, 1}, false},
             {{0, 1, 1, 1}, false},
             {{-1, -1, 1, 1}, false},
             {{0.5f, 0.5f, 1, 1}, true},
             {{0.25f, 0.25f, 0.5f, 0.5f}, true},
             {{-1, -1, 3, 3}, true},
             {{2, 2, 1, 1}, false},
         }) {
        EXPECT_EQ(RectExt::Intersects(unit, c.other), c.expected) << c.other;
        // The swapped call holds the test to a symmetric answer, also when one rectangle lies
        // wholly inside the other.
        EXPECT_EQ(RectExt::Intersects(c.other, unit), c.expected) << c.other;
    }
}

class Vector2ExtUi : public testing_support::AppTest {
protected:
    // Calls NewScene first, so other nodes a test needs, such as the camera, are created after it.
    // The scale applies to x and y only.
    platform::RectTransform* Rect(platform::Vector3 at, float scale = 1) {
        NewScene();
        platform::Node* n = platform::Node::Create("Panel");
        auto* rt = n->AddComponent<platform::RectTransform>();
        n->SetPosition(at);
        n->SetLocalScale({scale, scale, 1});
        return rt;
    }
};

TEST_F(Vector2ExtUi, OverlayPointsAreScreenPixels) {
    platform::RectTransform* rt = Rect({100, 50, 0}, 2);
    // Without a camera, pixels and world units are the same: (130 - 100) / 2 = 15 and (70 - 50) /
    // 2 = 10. A null rect gives (0, 0).
    EXPECT_EQ(Vector2Ext::ScreenToLocalPos({130, 70}, rt, nullptr), (Vector2{15, 10}));
    EXPECT_EQ(Vector2Ext::WorldToLocalPos({130, 70, 0}, rt, nullptr), (Vector2{15, 10}));
    EXPECT_EQ(Vector2Ext::ScreenToLocalPos({130, 70}, nullptr, nullptr), (Vector2{0, 0}));
}

TEST_F(Vector2ExtUi, CameraPointsGoThroughTheCamera) {
    platform::RectTransform* rt = Rect({1, 1, 0});
    platform::Screen::SetResolution(1000, 1000);
    platform::Node* camNode = platform::Node::Create("Camera");
    camNode->SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<platform::Camera>();
    cam->SetOrthographicSize(5);  // 100 pixels a unit, world (0, 0) at the centre
    const Vector2 viaWorld = Vector2Ext::WorldToLocalPos({2, 3, 0}, rt, cam);
    EXPECT_NEAR(viaWorld.x, 1, 1e-4);
    EXPECT_NEAR(viaWorld.y, 2, 1e-4);
    // Pixel (700, 800) is (200, 300) from the centre, so world (2, 3); less the panel's (1, 1)
    // that is (1, 2), the same answer as the world route above.
    const Vector2 viaScreen = Vector2Ext::ScreenToLocalPos({700, 800}, rt, cam);
    EXPECT_NEAR(viaScreen.x, 1, 1e-4);
    EXPECT_NEAR(viaScreen.y, 2, 1e-4);
}

}  // namespace
