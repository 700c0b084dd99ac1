// The built-in screens laid out at the phone and tablet shapes a child meets: 16:9, 4:3 and
// 19.5:9. Each is drawn once (the screenshot is kept with the test's files) and checked for the
// overlaps that hide a button or the play area.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ui/zov_ui_button.h"
#include "characters/looks/character_component.h"
#include "platform/core/file_system.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/particles/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// The name ends up in the test's own name as well as in the screenshot's file name, so it has to
// be different for each shape and hold letters, digits or underscores, which is all that gtest
// takes in a parameter name.
struct Shape {
    const char* name;
    int width, height;
};

// The suite runs once for each Shape. SetUp opens the app at that width and height, and the
// helpers below turn UI nodes into screen pixels, so layouts that live on different canvases can
// be compared with one another and with the play area.
class ScreensFit : public testing_support::AppTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        testing_support::UseShippedScenes(app, data.path(), GetParam().width, GetParam().height);
        Renderer::Of(app);
    }
    // The path is a static setting that outlives the fixture, so leaving it would point the next
    // test at this test's directory.
    void TearDown() override { FileSystem::SetPersistentDataPath(""); }

    Node* Find(const std::string& path) {
        // The first segment picks a root object and the rest is handed to that root's own Find:
        // "Overlay/Canvas/ToolRow" looks for the root "Overlay", then for "Canvas/ToolRow" under
        // it. A path without a slash gives the root itself. The first root with a matching name
        // decides the result, so a second root of the same name is not searched. No match gives
        // null.
        const size_t slash = path.find('/');
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == path.substr(0, slash)) return slash == std::string::npos ? n : n->Find(path.substr(slash + 1));
        return nullptr;
    }
    // A UI rectangle in screen pixels, through the camera its canvas is drawn by.
    static Rect OnScreen(Node* n) {
        // The node has to exist and carry a RectTransform. With no canvas above it the camera is
        // null. Corners 0 and 2 lie diagonally opposite, bottom left and top right, so their
        // difference gives a positive width and height for an unrotated rectangle.
        const auto* canvas = n->GetComponentInParent<Canvas>();
        const Camera* cam = canvas ? canvas->worldCamera() : nullptr;
        const auto corners = n->GetComponent<RectTransform>()->GetWorldCorners();
        const Vector2 a = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
        const Vector2 b = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
        return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    static Vector2 Centre(Node* n) {
        const Rect r = OnScreen(n);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: with one
    // spanning x 0 to 100 and the other starting at 100, the test 100 < 100 fails.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Half a pixel of slack on each side absorbs rounding in the projection. On a 1280 wide screen
    // a right edge at 1280.5 still passes and one at 1281 does not.
    static bool Inside(const Rect& r, const Shape& s) {
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= s.width + 0.5f && r.y + r.height <= s.height + 0.5f;
    }
    // The step between down and up gives the app a frame in which the pointer is held, and the ten
    // steps after it let the screen react before the caller reads anything.
    void Tap(Vector2 p) {
        Input::Of(app).PointerDown(0, p);
        Step(1);
        Input::Of(app).PointerUp(0, p);
        Step(10);
    }
    // Steps once before saving, so the app has run a frame on the latest changes. A failed ASSERT
    // here marks the test as failed but returns from this helper alone, and the test that called
    // it goes on. The file for the first shape's room is "room_16x9.png".
    void Shot(const std::string& what) {
        Step(1);
        ASSERT_TRUE(Renderer::Of(app).SaveScreenshot(data.File(what + "_" + GetParam().name + ".png")));
    }
    testing_support::TempDir data;
};

// The overlay's row of grouped buttons stays below the floor's top edge, where props come to
// rest, and inside the screen; the home button and the panel's tab stay inside it too.
TEST_P(ScreensFit, TheRoomsOverlayLeavesThePlayAreaFree) {
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
    Step(30);
    Shot("room");
    const Camera* cam = Camera::main();
    Node* floor = Find("PlayContent/GameplayGroup/Floor/Parts/FloorSurfaceCol");
    ASSERT_TRUE(cam && floor);
    // The floor is a physics object in world units while the row is UI, so the top of the
    // collider's bounds goes through the main camera to become a pixel height that can be compared
    // with the row's rectangle.
    const float floorTop = floor->GetComponent<BoxCollider2D>()->bounds().max().y;
    const float restLine = cam->WorldToScreenPoint({0, floorTop, 0}).y;
    const Rect row = OnScreen(Find("Overlay/Canvas/ToolRow"));
    // Screen y grows upwards, so y plus height is the row's top edge, the part that comes closest
    // to the floor line.
    EXPECT_LT(row.y + row.height, restLine) << "the row stays below where props land";
    EXPECT_TRUE(Inside(row, GetParam()));
    EXPECT_TRUE(Inside(OnScreen(Find("Overlay/Canvas/HomeButton")), GetParam()));
    EXPECT_TRUE(Inside(OnScreen(Find("Overlay/CharPanelCanvas/CharPanelOpen")), GetParam()));
}

// Picking a character sparkles inside its own card, clear of the title; the dress-up page keeps
// Reset, Save and the part buttons off the colour panel, all on screen.
TEST_P(ScreensFit, TheCustomisationScreenKeepsItsButtonsApart) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("CharacterCustomization"));
    Step(30);
    Shot("selection");
    Node* kid = Find("GameContent/UI/SelectionPage/List/Content/Sel_kid1");
    ASSERT_TRUE(kid);
    // The first tap selects the card, which starts its sparkles. The second one further down, on
    // the same card, moves on to the dress-up page.
    Tap(Centre(kid));
    // Both rectangles are measured once, after the tap, and serve for all the frames that follow.
    const Rect title = OnScreen(Find("GameContent/UI/SelectionPage/Title"));
    const Rect card = OnScreen(kid);
    auto* glitter = kid->FindDeep("Glitter") ? kid->FindDeep("Glitter")->GetComponent<ParticleSystem>() : nullptr;
    ASSERT_TRUE(glitter) << "the sparkles play on the picked card";
    const Canvas* canvas = kid->GetComponentInParent<Canvas>();
    int seen = 0;
    // Sparkles move and come and go, so a single frame could miss a stray one; 50 frames are
    // watched. What is tested is the particle's centre, not its drawn size.
    for (int frame = 0; frame < 50; ++frame) {
        for (const Particle& p : glitter->GetParticles()) {
            // Particle positions are taken as local to the glitter's node, so they go to world
            // space first and then through the canvas camera, ending in the same pixels as the
            // title and the card.
            const Vector3 at = glitter->node()->TransformPoint(p.position);
            const Vector2 px = RectTransformUtility::WorldToScreenPoint(canvas ? canvas->worldCamera() : nullptr, at);
            EXPECT_FALSE(title.Contains(px)) << "a sparkle over the title";
            EXPECT_TRUE(card.Contains(px)) << "a sparkle off the card";
            ++seen;
        }
        Step(1);
    }
    // The loop checks nothing when there are no particles, so without this count a silent effect
    // would pass.
    EXPECT_GT(seen, 0);
    Shot("selected");

    Tap(Centre(kid));
    Step(30);
    Shot("dressup");
    const std::string page = "GameContent/UI/CustomPage/";
    ASSERT_TRUE(Find(page + "KidSection")->activeInHierarchy());
    const Rect panel = OnScreen(Find(page + "KidSection/Card"));
    EXPECT_TRUE(Inside(panel, GetParam()));
    std::vector<Node*> buttons = {Find(page + "Reset"), Find(page + "Save"), Find(page + "BackToList")};
    // The list is gathered by RectTransform, which also brings in labels, pictures and other plain
    // layout nodes, so just those that carry a ZovUIButton are kept.
    for (RectTransform* b : Find(page + "KidSection/BottomPanel/KidPartButtons")->GetComponentsInChildren<RectTransform>())
        if (b->node()->GetComponent<ZovUIButton>()) buttons.push_back(b->node());
    // Three entries are in the list from the start, even if one of them is null, so a size above 3
    // means at least one part button was found. Nulls are caught in the loop below.
    ASSERT_GT(buttons.size(), 3u) << "the part buttons are there";
    for (Node* b : buttons) {
        ASSERT_TRUE(b);
        const Rect r = OnScreen(b);
        EXPECT_FALSE(Overlap(r, panel)) << b->name() << " over the colour panel";
        EXPECT_TRUE(Inside(r, GetParam())) << b->name() << " off the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    // The wheels are meant to lie on the panel, the reverse of the buttons, and they are compared
    // without the half pixel of slack that Inside allows.
    for (const char* wheel : {"KidSection/KidHairWheel", "KidSection/KidSkinWheel"}) {
        const Rect r = OnScreen(Find(page + wheel));
        EXPECT_TRUE(r.x >= panel.x && r.x + r.width <= panel.x + panel.width && r.y >= panel.y &&
                    r.y + r.height <= panel.y + panel.height)
            << wheel << " inside the colour panel";
    }
}

// The last shape is 19.5:9, as 1560 / 80 = 19.5 and 720 / 80 = 9. Its name drops the fraction
// because a dot is not allowed in a gtest parameter name.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreensFit,
                         ::testing::Values(Shape{"16x9", 1280, 720}, Shape{"4x3", 1024, 768}, Shape{"19x9", 1560, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Works on behaviour rather than layout, so it takes no shape and lets UseShippedScenes choose its
// default screen size.
class DressUp : public testing_support::AppTest {
protected:
    void SetUp() override {
        testing_support::UseShippedScenes(app, data.path());
    }
    void TearDown() override { FileSystem::SetPersistentDataPath(""); }
    Node* Find(const std::string& path) {
        const size_t slash = path.find('/');
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == path.substr(0, slash)) return slash == std::string::npos ? n : n->Find(path.substr(slash + 1));
        return nullptr;
    }
    // Takes the middle of the two opposite corners in world space and projects that single point.
    Vector2 Centre(Node* n) {
        const auto* canvas = n->GetComponentInParent<Canvas>();
        const auto corners = n->GetComponent<RectTransform>()->GetWorldCorners();
        return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->worldCamera() : nullptr, (corners[0] + corners[2]) * 0.5f);
    }
    void Tap(Vector2 p) {
        Input::Of(app).PointerDown(0, p);
        Step(1);
        Input::Of(app).PointerUp(0, p);
        Step(10);
    }
    testing_support::TempDir data;
};

// The kid's part buttons each give the hair its own style, drawn with that style's pictures; the
// hair wheel tints the hair and leaves the shorts as they were.
TEST_F(DressUp, EachPartButtonAndWheelActsOnItsOwnPart) {
    ASSERT_TRUE(app.scenes().LoadSceneNow("CharacterCustomization"));
    Step(30);
    Node* pick = Find("GameContent/UI/SelectionPage/List/Content/Sel_kid1");
    ASSERT_TRUE(pick);
    Tap(Centre(pick));
    // The first tap picked the card; this second one opens the dress-up page, which the check on
    // BigKid confirms before anything there is touched.
    Tap(Centre(pick));
    const std::string page = "GameContent/UI/CustomPage/KidSection/";
    ASSERT_TRUE(Find(page + "BigKid") && Find(page + "BigKid")->activeInHierarchy());
    Node* kid = Find(page + "BigKid");
    auto* hair = kid->Find("Parts/Head")->GetComponent<CharacterComponent>();
    auto* pants = kid->Find("Parts/Pants")->GetComponent<CharacterComponent>();
    auto* front = kid->Find("Parts/Head/HairFront")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(hair && pants && front);
    // Holds texture addresses, used just to tell pictures apart. Two styles that shared a texture
    // would collapse into one entry and leave the size at 2 instead of 3.
    std::set<const void*> looks;
    for (int style = 1; style <= 3; ++style) {
        Tap(Centre(Find(page + "BottomPanel/KidPartButtons/KidHair" + std::to_string(style))));
        // The number in the button's name is also the type index it sets, so KidHair2 has to leave
        // 2 here.
        EXPECT_EQ(hair->m_typeIndex, style);
        ASSERT_TRUE(front->sprite());
        looks.insert(front->sprite()->texture().get());
    }
    EXPECT_EQ(looks.size(), 3u) << "each style draws its own hair";

    // Both colours are read after the style taps, so a change found below can come only from the
    // wheel.
    const Color pantsBefore = pants->m_color;
    const Color hairBefore = hair->m_color;
    Tap(Centre(Find(page + "KidHairWheel")) + Vector2{60, 0});
    EXPECT_NE(hair->m_color, hairBefore) << "the hair takes the wheel's colour";
    EXPECT_EQ(pants->m_color, pantsBefore) << "the shorts keep theirs";
}

}  // namespace
