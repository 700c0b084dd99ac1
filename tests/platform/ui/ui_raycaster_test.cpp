/*
 * Checks which UI elements a screen point hits and in what order. Each test lays images over one
 * another, most around the screen centre at (400, 300), then changes one thing such as sorting, a
 * group, a mask or a texture, and asks again. Two helpers reduce the raycast to node names, so the
 * images in a test need distinct names. The queries follow the changes directly, without a frame
 * in between.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_raycaster.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

class UiRaycasterTest : public UiTest {
protected:
    // The hits come topmost first, so the front one is what a touch would meet. An empty string
    // means that nothing was hit.
    static std::string Top(Vector2 p) {
        auto hits = UiRaycaster::RaycastAll(p);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    // Keeps the raycast's order, so a comparison checks the stacking as well as the set of names.
    static std::vector<std::string> All(Vector2 p) {
        std::vector<std::string> out;
        for (auto& h : UiRaycaster::RaycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    }
};

TEST_F(UiRaycasterTest, LastDrawnWinsAcrossCanvasOrderAndHierarchy) {
    Canvas* low = MakeCanvas("Low");
    low->SetSortingOrder(1);
    Canvas* high = MakeCanvas("High");
    high->SetSortingOrder(5);
    MakeImage("Back", low->node(), {0, 0}, {300, 300});
    Image* a = MakeImage("A", low->node(), {0, 0}, {100, 100});
    MakeImage("B", low->node(), {0, 0}, {100, 100});
    // Siblings are drawn in order, the later over the earlier, and the hits list them in reverse.
    EXPECT_EQ(All({400, 300}), (std::vector<std::string>{"B", "A", "Back"}));
    a->node()->SetAsLastSibling();
    EXPECT_EQ(Top({400, 300}), "A");
    // A canvas of a higher order lies above, even when made earlier... or later.
    MakeImage("Above", high->node(), {0, 0}, {50, 50});
    EXPECT_EQ(Top({400, 300}), "Above");
    // Order 0 puts this canvas below the other one, which has 1, so its image no longer covers A.
    high->SetSortingOrder(0);
    EXPECT_EQ(Top({400, 300}), "A");
    // Overlays are above every camera canvas.
    Node* camNode = Node::Create("Camera");
    auto* cam = camNode->AddComponent<Camera>();
    camNode->SetPosition({0, 0, -10});
    Canvas* world = MakeCanvas("CameraCanvas");
    world->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(cam);
    // Far above the overlays' orders, to show that the render mode is compared before the sorting
    // order.
    world->SetSortingOrder(100);
    MakeImage("OnCamera", world->node(), {0, 0}, {500, 500});
    EXPECT_EQ(Top({400, 300}), "A");
    // Back covers 250 to 550 across, so at x 200 no overlay is in the way and the camera canvas
    // gets its turn.
    EXPECT_EQ(Top({200, 150}), "OnCamera");
    EXPECT_EQ(Top({5, 5}), "");
}

TEST_F(UiRaycasterTest, NestedCanvasSortsOnItsOwnOnlyWhenItOverridesSorting) {
    Canvas* root = MakeCanvas("Root");
    Node* panel = MakeBox("Panel", root->node(), {0, 0}, {300, 300})->node();
    panel->AddComponent<Canvas>();
    auto* nested = panel->GetComponent<Canvas>();
    MakeImage("Inner", panel, {0, 0}, {100, 100});
    MakeImage("Later", root->node(), {0, 0}, {100, 100});
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_FALSE(nested->renderVisible());  // drawn inside its root
    // Without its own sorting the nested canvas keeps its place in the hierarchy, and Later is a
    // later sibling of the panel.
    EXPECT_EQ(Top({400, 300}), "Later");
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(3);
    EXPECT_TRUE(nested->renderVisible());
    EXPECT_EQ(Top({400, 300}), "Inner");
    // Inner and Later. The panel has no image to hit, and a root that still walked into it would
    // report Inner twice.
    EXPECT_EQ(All({400, 300}).size(), 2u);  // the root no longer walks into it
}

TEST_F(UiRaycasterTest, GroupsThatDoNotBlockLetThePointerThrough) {
    Node* canvas = MakeCanvas()->node();
    MakeImage("Under", canvas, {0, 0}, {300, 300});
    Node* panel = MakeBox("Panel", canvas, {0, 0}, {200, 200})->node();
    Image* button = MakeImage("Button", panel, {0, 0}, {100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    EXPECT_EQ(Top({400, 300}), "Button");
    group->SetBlocksRaycasts(false);
    // The group covers the button beneath it in the tree, so the pointer falls through to the
    // image behind the panel.
    EXPECT_EQ(Top({400, 300}), "Under");
    // Nested: a lower group that ignores its parents blocks again; one that does not stays open.
    auto* inner = button->node()->AddComponent<CanvasGroup>();
    // The new group blocks by itself, but the parent group that does not block still counts.
    EXPECT_EQ(Top({400, 300}), "Under");
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(Top({400, 300}), "Button");
    // A disabled group counts for nothing.
    inner->SetIgnoreParentGroups(false);
    group->SetEnabled(false);
    EXPECT_EQ(Top({400, 300}), "Button");
    // Alpha and interactable carry down the tree.
    group->SetEnabled(true);
    group->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    group->SetInteractable(false);
    // Alphas multiply up the tree: 0.5 · 0.5.
    EXPECT_NEAR(CanvasGroup::AlphaAt(button->node()), 0.25f, 1e-6);
    EXPECT_FALSE(CanvasGroup::InteractableAt(button->node()));
    // Ignoring the parents cuts the walk off at this group, so only its own alpha of 0.5 and its
    // own interactable state are left.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::InteractableAt(button->node()));
    EXPECT_NEAR(CanvasGroup::AlphaAt(button->node()), 0.5f, 1e-6);
}

TEST_F(UiRaycasterTest, MasksViewportsAndInactiveNodesCutCandidatesOff) {
    Node* canvas = MakeCanvas()->node();
    Image* window = MakeImage("Window", canvas, {0, 0}, {100, 100});
    auto* mask = window->node()->AddComponent<Mask>();
    MakeImage("Wide", window->node(), {0, 0}, {400, 50});
    EXPECT_EQ(Top({400, 300}), "Wide");
    // Wide reaches from 200 to 600 across, but the window that masks it only from 350 to 450.
    EXPECT_EQ(Top({540, 300}), "");  // on the child, outside the mask
    mask->SetEnabled(false);
    EXPECT_EQ(Top({540, 300}), "Wide");

    Node* clip = MakeBox("Clip", canvas, {0, -200}, {100, 100})->node();
    clip->AddComponent<RectMask2D>();
    MakeImage("Row", clip, {0, 0}, {400, 20});
    EXPECT_EQ(Top({400, 100}), "Row");
    // Row also reaches to 600, and the clip, centred on (400, 100), ends at 450.
    EXPECT_EQ(Top({560, 100}), "");

    // A scroll view cuts its content to the viewport, but not its other children.
    Image* view = MakeImage("View", canvas, {0, 200}, {100, 100});
    auto* scroll = view->node()->AddComponent<ScrollRect>();
    RectTransform* content = MakeBox("Content", view->node(), {0, 0}, {400, 100});
    content->node()->AddComponent<Image>();
    scroll->SetContent(content);
    MakeImage("Bar", view->node(), {150, 0}, {20, 100});
    EXPECT_EQ(Top({400, 500}), "Content");
    // This point lies on the content but left of the view, which begins at 350.
    EXPECT_EQ(Top({300, 500}), "");
    // Bar lies outside the view too, from 540 to 560, yet it is hit because it is a sibling of the
    // content and not part of it.
    EXPECT_EQ(Top({550, 500}), "Bar");

    window->node()->SetActive(false);
    // Deactivating the window takes its child Wide out as well, although the mask is disabled by
    // now.
    EXPECT_EQ(Top({400, 300}), "");
}

TEST_F(UiRaycasterTest, AlphaThresholdHitsOnlyOpaqueTexels) {
    // One opaque texel on the left and one transparent on the right. Stretched over the 200 wide
    // image, each covers 100 pixels, with the border at x 400.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel32(0, 0, Color32{255, 255, 255, 255});
    tex->SetPixel32(1, 0, Color32{255, 255, 255, 0});
    tex->Apply();
    Node* canvas = MakeCanvas()->node();
    Image* img = MakeImage("Half", canvas, {0, 0}, {200, 100});
    img->SetSprite(Sprite::Create(tex, Rect{0, 0, 2, 1}));
    // Until a threshold is set, the whole rectangle is hit, even where the texture is transparent.
    EXPECT_EQ(Top({450, 300}), "Half");
    img->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(Top({350, 300}), "Half");
    // The texel here has alpha 0, below the threshold of 0.5, so the point passes through.
    EXPECT_EQ(Top({450, 300}), "");
}

}  // namespace
