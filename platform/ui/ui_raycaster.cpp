/*
 * Collects the graphics under a point by walking the node tree of each eligible canvas, then sorts
 * the hits from front to back. Each walk carries a shared counter that numbers graphics in
 * visiting order, parent before children and earlier siblings first, and the sort uses that number
 * inside a canvas. Blocking state is passed down by value, so a group affects only its own branch.
 * Masks and scroll views prune branches during the walk, so sorting sees only real candidates.
 */
#include "platform/ui/ui_raycaster.h"

#include <algorithm>

#include "platform/data/project_settings.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/scroll_rect.h"

namespace platform {

namespace {

// A result plus the sort keys that callers do not receive.
struct Hit {
    RaycastResult result;
    bool overlay;
    float distance;
    int canvasIndex;
};

// State of one canvas's walk, passed by reference so that depth keeps counting across branches.
struct Walk {
    Vector2 point;
    Camera* cam;
    Canvas* canvas;
    bool overlay;
    int canvasIndex;
    int depth = 0;
    std::vector<Hit>* out;
};

// Combines the node's enabled groups with the inherited state. One blocking group cannot undo a
// parent's refusal unless it ignores parent groups: inherited false with such a group set to block
// gives true.
bool GroupBlocks(const Node* n, bool parentBlocks) {
    bool blocks = parentBlocks;
    for (auto* g : n->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : (blocks && g->blocksRaycasts());
    }
    return blocks;
}

void Visit(Node* n, Walk& w, bool blocks, bool top) {
    if (!n->activeSelf()) return;
    // A nested canvas with its own sorting gets its own walk from RaycastAll; entering it here as
    // well would report its graphics twice. The top node is exempt because it is that canvas.
    if (!top)
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;
    blocks = GroupBlocks(n, blocks);
    auto* rt = RectTransform::Of(n);
    // When raycasts are blocked only this node's graphics are skipped. The walk goes on, since a
    // group further down may ignore its parents.
    if (blocks) {
        for (auto* g : n->GetComponents<Graphic>()) {
            if (!g->enabled() || !g->raycastTarget()) continue;
            // Counted before the hit test, so the number reflects the place in the tree whether or
            // not neighbours were hit.
            ++w.depth;
            if (!g->Raycast(w.point, w.cam)) continue;
            Hit h;
            h.result.gameObject = n;
            h.result.graphic = g;
            h.result.canvas = w.canvas;
            h.result.eventCamera = w.cam;
            h.result.screenPosition = w.point;
            RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, w.point, w.cam, h.result.worldPosition);
            h.result.sortingLayer = ProjectSettings::SortingLayerOrder(w.canvas->sortingLayerName());
            h.result.sortingOrder = w.canvas->sortingOrder();
            h.result.depth = w.depth;
            h.overlay = w.overlay;
            h.canvasIndex = w.canvasIndex;
            h.distance = w.cam ? w.cam->WorldToCameraPoint(h.result.worldPosition).z : 0.0f;
            w.out->push_back(h);
        }
    }
    // A mask, a rect mask or a scroll view's viewport cuts off everything outside it below.
    if (rt) {
        auto* mask = n->GetComponent<Mask>();
        auto* rm = n->GetComponent<RectMask2D>();
        // Tested after the node's own graphics, so a mask cuts its descendants but not itself.
        if (((mask && mask->MaskEnabled()) || (rm && rm->enabled())) &&
            !RectTransformUtility::RectangleContainsScreenPoint(rt, w.point, w.cam))
            return;
    }
    if (auto* sr = n->GetComponent<ScrollRect>(); sr && sr->enabled()) {
        RectTransform* view = sr->viewRect();
        if (view && !RectTransformUtility::RectangleContainsScreenPoint(view, w.point, w.cam)) {
            // Only the content is cut: the rest of the scroll view's children still count.
            RectTransform* content = sr->content();
            for (int i = 0; i < n->childCount(); ++i) {
                Node* child = n->GetChild(i);
                // Skips the child that is the content or holds it, such as a viewport; a scrollbar
                // beside it is still visited.
                if (content && (child == content->node() || content->node()->IsChildOf(child))) continue;
                Visit(child, w, blocks, false);
            }
            return;
        }
    }
    for (int i = 0; i < n->childCount(); ++i) Visit(n->GetChild(i), w, blocks, false);
}

}  // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vector2 point) {
    std::vector<Hit> hits;
    int index = 0;
    for (Canvas* c : Canvas::allCanvases()) {
        ++index;
        if (!c->isActiveAndEnabled() || !(c->isRootCanvas() || c->overrideSorting())) continue;
        Node* n = c->node();
        // Rectangles are brought up to date first, because the hit tests below read them.
        if (auto* rt = RectTransform::Of(n)) rt->SyncTree();
        Walk w{point, c->eventCamera(), c, c->isOverlay(), index, 0, &hits};
        if (!w.overlay && !w.cam) continue;
        // An override canvas can start in the middle of a tree, so the groups above it are folded
        // in here.
        const bool blocks = n->parent() ? CanvasGroup::BlocksRaycastsAt(n->parent()) : true;
        Visit(n, w, blocks, true);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.result.canvas != b.result.canvas) {
            if (a.result.sortingLayer != b.result.sortingLayer) return a.result.sortingLayer > b.result.sortingLayer;
            if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
            if (a.distance != b.distance) return a.distance < b.distance;
            // Last resort between canvases: the one later in allCanvases() goes first.
            return a.canvasIndex > b.canvasIndex;
        }
        // Inside one canvas depth alone decides: of depths 3 and 7, 7 comes first.
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.result);
    return out;
}

}  // namespace platform
