/*
 * Builds rectangles under an 800 x 600 overlay canvas and checks the placement that follows from
 * anchors, pivot, position and size, in local space and in screen pixels. The fixture makes the
 * canvas and keeps its rectangle as `root`; the tests hang their rectangles below it with the
 * shared helpers, change one value and read back the others. No frame is stepped between a write
 * and the read after it, so the layout has to be current as soon as it is asked for. The last test
 * takes the same values from scene JSON and from a clone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/scene_manager.h"
#include "platform/data/instantiate.h"
#include "platform/data/scene_file.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

class RectTransformTest : public UiTest {
protected:
    // The base set-up has to run first: it makes the fresh scene and the 800 x 600 screen that the
    // canvas is then measured against.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        root = RectTransform::Of(canvas->node());
    }
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

// The 800 x 600 overlay canvas has its rectangle at (-400, -300) around its centre, which sits at
// screen (400, 300).
struct AnchorCase {
    const char* name;
    // `size` is a sizeDelta, added to the span between the anchors: with both anchors on one point
    // it is the plain size, while between stretched anchors a negative value shrinks the
    // rectangle. The cases are filled in by position, so their order must match these fields.
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect rect;           // expected, in the pivot's space
    // Measured from the parent's pivot, here the canvas centre, to this rectangle's own pivot.
    Vector2 local;       // expected node local position
    Vector2 worldBottomLeft;
};

// The last case traced: the anchors span the full width of 800, and a size of -10 leaves 790. The
// pivot sits on the left edge, 5 right of the canvas edge at -400, so the node is at -395 and the
// rectangle starts at x 0 in pivot space. On screen that is 400 - 395 = 5 across and 300 - 15 =
// 285 up.
TEST_F(RectTransformTest, AnchorsPivotsPositionAndSizeGiveTheRectangle) {
    const AnchorCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}, {360, 295}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-390, -280}, {10, 20}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {390, 280}, {690, 530}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-390, -280, 780, 560}, {0, 0}, {10, 20}},
        {"stretched across, left pivot", {0, .5f}, {1, .5f}, {0, .5f}, {5, 0}, {-10, 30}, {0, -15, 790, 30}, {-395, 0},
         {5, 285}},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure, since the checks below share their lines between the
        // cases.
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeRect(c.name, root->node(), c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        ExpectNear(rt->node()->localPosition().xy(), c.local);
        // Corners run clockwise from the bottom left: 0 bottom left, 1 top left, 2 top right, 3
        // bottom right. The later tests index them in the same order.
        const auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0].xy(), c.worldBottomLeft);
        ExpectNear(corners[2].xy(), c.worldBottomLeft + Vector2{c.rect.width, c.rect.height});
        ExpectNear(corners[1].xy(), Vector2{c.worldBottomLeft.x, c.worldBottomLeft.y + c.rect.height});
        ExpectNear(corners[3].xy(), Vector2{c.worldBottomLeft.x + c.rect.width, c.worldBottomLeft.y});
        // The edge offsets put the corners at their anchors plus the offset.
        const Vector2 parentMin{0, 0}, parentSize{800, 600};
        // For "top right" the anchor is at (800, 600) and the bottom-left corner at (690, 530), so
        // offsetMin is (-110, -70).
        ExpectNear(corners[0].xy(), parentMin + Vector2::Scale(c.anchorMin, parentSize) + rt->offsetMin());
        ExpectNear(corners[2].xy(), parentMin + Vector2::Scale(c.anchorMax, parentSize) + rt->offsetMax());
    }
}

TEST_F(RectTransformTest, OffsetsSizeAndPositionStayConsistent) {
    RectTransform* rt = MakeRect("R", root->node(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    rt->SetOffsetMin({10, 20});
    // Each offset moves its own corner and leaves the other in place. The size becomes offsetMax -
    // offsetMin = (-40, -60), and the position is offsetMin plus the pivot's share of that size:
    // (10, 20) + (-20, -30) = (-10, -10).
    rt->SetOffsetMax({-30, -40});
    ExpectNear(rt->sizeDelta(), {-40, -60});
    ExpectNear(rt->anchoredPosition(), {-10, -10});
    ExpectRect(rt->rect(), -380, -270, 760, 540);
    ExpectNear(rt->GetWorldCorners()[0].xy(), {10, 20});
    ExpectNear(rt->GetWorldCorners()[2].xy(), {770, 560});

    // Growing through the offsets around the pivot (the size algorithm the game uses): with the
    // pivot at the left edge only the right edge moves.
    RectTransform* box = MakeRect("Box", root->node(), {.5f, .5f}, {.5f, .5f}, {0, .5f}, {0, 0}, {100, 100});
    const Vector2 before = box->node()->position().xy();
    const Vector2 grow{100, 0}, pivot = box->pivot();
    // The growth is split by the pivot: its x of 0 gives the left edge none of the 100 and the
    // right edge the whole of it. Since the pivot point stays where it was, neither the anchored
    // position nor the node moves.
    box->SetOffsetMin(box->offsetMin() - Vector2::Scale(grow, pivot));
    box->SetOffsetMax(box->offsetMax() + Vector2::Scale(grow, Vector2{1, 1} - pivot));
    ExpectNear(box->sizeDelta(), {200, 100});
    ExpectNear(box->anchoredPosition(), {0, 0});
    ExpectNear(box->node()->position().xy(), before);
    ExpectNear(box->GetWorldCorners()[0].xy(), {400, 250});
    ExpectNear(box->GetWorldCorners()[2].xy(), {600, 350});

    // Only the height changes: the width stays 200, and the pivot half way up puts the bottom at
    // -15.
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    ExpectRect(box->rect(), 0, -15, 200, 30);
    // Unlike the call above, this one moves the anchors: both y anchors go to the top edge, while
    // the x anchors stay at .5.
    box->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    ExpectNear(box->anchorMin(), {.5f, 1});
    ExpectNear(box->anchorMax(), {.5f, 1});
    EXPECT_NEAR(box->GetWorldCorners()[1].y, 590, 1e-3);  // top edge 10 below the canvas top
    EXPECT_NEAR(box->rect().height, 40, 1e-3);
}

TEST_F(RectTransformTest, NodeWritesReadBackAsAnchoredPosition) {
    RectTransform* panel = MakeRect("Panel", root->node(), {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 100});
    RectTransform* child = MakeRect("Child", panel->node(), {0, 1}, {0, 1}, {0, 1}, {5, -5}, {20, 20});
    // A tween writing the local position directly.
    child->node()->SetLocalPosition({-150, 40, 3});
    // The panel's pivot is its bottom-right corner, so the child's anchor, the panel's top left,
    // lies at (-200, 100) in the panel's space. (-150, 40) minus that gives (50, -60); z has no
    // anchor and passes straight through.
    ExpectNear(child->anchoredPosition(), {50, -60});
    EXPECT_NEAR(child->anchoredPosition3D().z, 3, 1e-5);

    // Re-parenting keeps the world place (anchoredPosition follows) or the anchored values.
    RectTransform* other = MakeBox("Other", root->node(), {-200, 0}, {100, 100});
    const Vector3 world = child->node()->position();
    child->node()->SetParent(other->node(), true);
    ExpectNear(child->node()->position(), world);
    ExpectNear(child->anchoredPosition(), child->node()->localPosition().xy() - Vector2{-50, 50});
    child->SetAnchoredPosition({5, -5});
    child->node()->SetParent(panel->node(), false);
    ExpectNear(child->anchoredPosition(), {5, -5});
    ExpectNear(child->GetWorldCorners()[1].xy(), {595, 105});  // panel's top-left (590, 110) + (5, -5)
}

TEST_F(RectTransformTest, ChildrenFollowAParentResizeAtOnce) {
    RectTransform* panel = MakeBox("Panel", root->node(), {0, 0}, {200, 100});
    RectTransform* corner = MakeRect("Corner", panel->node(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    RectTransform* fill = MakeRect("Fill", panel->node(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-10, -10});
    panel->SetSizeDelta({400, 300});
    // Read through the nodes, as the renderer and the game do.
    ExpectNear(corner->node()->position().xy(), {600, 450});
    ExpectNear(fill->node()->position().xy(), {400, 300});
    ExpectRect(fill->rect(), -195, -145, 390, 290);
    // The anchored position is kept, so the new pivot, the bottom-left corner, lands on the canvas
    // centre and the panel reaches from there to (800, 600).
    panel->SetPivot({0, 0});
    ExpectNear(corner->node()->position().xy(), {800, 600});
}

// Each level measures its parent once: a chain forty deep (each inset 5 on every side) reads
// at once, where measuring twice a level would take 2^40 steps.
TEST_F(RectTransformTest, ADeepChainMeasuresEachParentOnce) {
    RectTransform* rt = root;
    RectTransform* top = nullptr;
    for (int i = 0; i < 40; ++i) {
        rt = MakeRect("Level" + std::to_string(i), rt->node(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-10, -10});
        // Keeps the outermost level, so that the resize below has to travel through the 39 levels
        // under it.
        if (!top) top = rt;
    }
    // Each level takes 10 off both sizes: 800 - 400 = 400 wide and 600 - 400 = 200 high.
    ExpectRect(rt->rect(), -200, -100, 400, 200);
    // The top level gives up 100 more than before, and the innermost one shrinks by the same 100
    // each way.
    top->SetSizeDelta({-110, -110});
    ExpectRect(rt->rect(), -150, -50, 300, 100);
}

TEST_F(RectTransformTest, WorldCornersFollowRotationAndScale) {
    RectTransform* box = MakeBox("Box", root->node(), {0, 0}, {100, 50});
    box->node()->SetLocalRotationZ(90);
    box->node()->SetLocalScale({2, 2, 1});
    // The corners keep their index as the box turns, so corner 0 ends up at the lower right on
    // screen. Its (-50, -25) doubles to (-100, -50), turns to (50, -100) and is added to the
    // centre (400, 300).
    const auto c = box->GetWorldCorners();
    ExpectNear(c[0], {450, 200, 0});  // bottom-left (-50, -25) turned a quarter and doubled
    ExpectNear(c[1], {350, 200, 0});
    ExpectNear(c[2], {350, 400, 0});
    ExpectNear(c[3], {450, 400, 0});
}

TEST_F(RectTransformTest, AuthoredRectanglesPlaceTheirNodesAndClonesKeepThem) {
    // Badge carries a plain "pos" as well as a rectangle, to show that the rectangle decides the
    // place. Bar is given by its edge offsets instead of position and size.
    const Json scene = Json::parse(R"({"name": "S", "children": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Badge", "pos": [1, 2, 0], "components": [
                {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "anchoredPosition": [-10, 10, 5], "sizeDelta": [100, 40]}]},
            {"name": "Bar", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                 "offsetMin": [20, -50], "offsetMax": [-20, 0]}]}]}]})");
    auto roots = SceneFile::BuildRoots(scene, "ui.json");
    ASSERT_EQ(roots.size(), 1u);
    Node* c = app.scenes().activeScene()->AddRoot(std::move(roots[0]));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    Node* badge = c->Find("Badge");
    // The anchor is the canvas's bottom right, (800, 0), plus (-10, 10); the third number of the
    // anchored position becomes z.
    ExpectNear(badge->position(), {790, 10, 5});
    auto* bar = RectTransform::Of(c->Find("Bar"));
    ExpectRect(bar->rect(), -380, -50, 760, 50);
    ExpectNear(bar->GetWorldCorners()[1].xy(), {20, 600});

    // A clone under another parent keeps its anchored values there.
    RectTransform* holder = MakeBox("Holder", c, {0, 0}, {200, 200});
    Node* clone = Instantiate(badge, holder->node());
    auto* rt = RectTransform::Of(clone);
    ExpectNear(rt->anchoredPosition(), {-10, 10});
    ExpectNear(rt->sizeDelta(), {100, 40});
    // The holder's bottom-right corner is at (500, 200), and the same (-10, 10) is added to it.
    ExpectNear(clone->position(), {490, 210, 5});
}

}  // namespace
