/*
 * Places a UI tree on the screen or in the world and draws it in depth-first order. Nested
 * canvases take their mode, scale and camera from the topmost canvas above them, and their sorting
 * too unless they override it. Drive sizes and positions a screen-mode root from the screen and
 * camera, while Render syncs the rectangles and hands the tree to DrawTree, which carries alpha
 * and clip rectangles down to the children. Enabling registers the canvas with UiSystem and
 * disabling removes it.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/project_settings.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

bool Canvas::isRootCanvas() const {
    Node* n = node();
    return !n || !n->parent() || n->parent()->GetComponentInParent<Canvas>() == nullptr;
}

// Walks all the way up and keeps the last canvas found, so with several nested canvases the
// outermost wins, not the nearest.
Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    for (Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) top = c;
    return const_cast<Canvas*>(top);
}

// A nested canvas without an override reports the root's layer; its own value is stored but has no
// effect until it overrides. sortingOrder follows the same rule.
const std::string& Canvas::sortingLayerName() const {
    if (isRootCanvas() || overrideSorting_) return sortingLayer_;
    return rootCanvas()->sortingLayer_;
}

int Canvas::sortingOrder() const {
    if (isRootCanvas() || overrideSorting_) return order_;
    return rootCanvas()->order_;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    // In world space the authored value is returned as it is, and a CanvasScaler is not consulted.
    if (mode_ == RenderMode::WorldSpace) return scaleFactor_;
    if (auto* s = node() ? node()->GetComponent<CanvasScaler>() : nullptr; s && s->enabled())
        return s->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Drive divides by this result, so a zero or negative setting falls back to 1.
    return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    if (auto* s = root->node() ? root->node()->GetComponent<CanvasScaler>() : nullptr; s && s->enabled())
        return s->referencePixelsPerUnit();
    return root->referencePixelsPerUnit_;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->mode_) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->camera_.Get();
        // World space falls back to the main camera, whereas a camera-mode canvas without a camera
        // gets null, like an overlay.
        case RenderMode::WorldSpace: return root->camera_ ? root->camera_.Get() : Camera::main();
    }
    return nullptr;
}

bool Canvas::isOverlay() const {
    const Canvas* root = rootCanvas();
    return root->mode_ == RenderMode::ScreenSpaceOverlay ||
           (root->mode_ == RenderMode::ScreenSpaceCamera && !root->camera_);
}

bool Canvas::drivesRect() const { return isRootCanvas() && mode_ != RenderMode::WorldSpace; }

// Sets position, rotation, scale and size for a screen-mode canvas. As an overlay it is centred on
// the screen in pixels, so 1920x1080 puts it at (960, 540).
void Canvas::Drive(RectTransform& rt) const {
    Node* n = node();
    if (!n) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float sf = scaleFactor();
    Vector3 position{w * 0.5f, h * 0.5f, 0};
    Quaternion rotation = Quaternion::identity();
    float scale = sf;
    if (Camera* cam = isOverlay() ? nullptr : camera_.Get(); cam && cam->node()) {
        const Node* cn = cam->node();
        position = cn->position() + cn->TransformDirection(Vector3{0, 0, 1}) * planeDistance_;
        rotation = cn->rotation();
        // Converts canvas units to world units so the rectangle fills the camera's view height.
        // With size 5, h = 1080 and factor 2 the scale is 10 / 1080 * 2, and the 540-unit height
        // comes to 10 world units.
        scale = 2.0f * cam->orthographicSize() / h * sf;
    }
    // Each setter runs only on a real difference, so an unchanged screen causes no transform
    // writes.
    if (n->position() != position) n->SetPosition(position);
    if (n->rotation() != rotation) n->SetRotation(rotation);
    Vector3 local{scale, scale, scale};
    // Cancels the parent's scale so the world scale comes out as computed; an axis with parent
    // scale 0 is left undivided to avoid a division by zero.
    if (Node* p = n->parent()) {
        const Vector3 ps = p->lossyScale();
        local = Vector3{ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, ps.z != 0 ? scale / ps.z : scale};
    }
    if (n->localScale() != local) n->SetLocalScale(local);
    rt.SetDriven(Vector2{w / sf, h / sf});
}

void Canvas::ForceUpdateCanvases() {
    if (App* app = App::Current()) UiSystem::Of(*app).UpdateCanvases();
}

std::vector<Canvas*> Canvas::allCanvases() {
    App* app = App::Current();
    if (!app) return {};
    auto* s = UiSystem::Find(*app);
    return s ? s->canvases() : std::vector<Canvas*>{};
}

void Canvas::OnEnable() {
    if (App* app = App::Current()) UiSystem::Of(*app).AddCanvas(this);
    // Without a RectTransform the canvas stays registered; the log just warns about placement.
    if (auto* rt = RectTransform::Of(node()))
        rt->SyncTree();
    else
        Log::Warning(node()->Path(), ": a Canvas needs a RectTransform on its node; its children are placed from the origin");
}

void Canvas::OnDisable() {
    if (App* app = App::Current())
        if (auto* s = UiSystem::Find(*app)) s->RemoveCanvas(this);
}

// A nested canvas without an override is refused here because DrawTree already reaches it from its
// root; accepting it would draw it twice.
bool Canvas::renderVisible() const { return isActiveAndEnabled() && (isRootCanvas() || overrideSorting_); }

namespace {

// Axis-aligned box around the projected corners, so a rotated rectangle clips by its enclosing
// box. The huge start values let the first corner set every bound.
Rect ScreenBox(const RenderContext& ctx, const RectTransform& rt) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : rt.GetWorldCorners()) {
        const Vector2 s = ctx.WorldToScreen(p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Draws the node's own graphics, then its children in order, so later siblings cover earlier ones.
// An inactive node ends its whole branch.
void DrawTree(Node* n, RenderContext& ctx, float alpha, bool top) {
    if (!n->activeSelf()) return;
    // An overriding canvas below is a separate render item and is skipped here. The top flag
    // exempts the canvas being rendered, which would otherwise skip itself.
    if (!top)
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;
    // The components are read in place: a list of them per node per frame costs an allocation.
    const auto& components = n->components();
    // Groups are folded in before any drawing, so they affect this node's graphics as well as its
    // children. An inherited 0.5 and a group of 0.8 give 0.4, or 0.8 if the group ignores its
    // parents.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* g = CachedCast<CanvasGroup>(components[i].get());
        if (!g || !g->enabled()) continue;
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
    }
    auto* mask = n->GetComponent<Mask>();
    const bool masked = mask && mask->MaskEnabled();
    // The fixed count leaves out components added during a Draw, and the size check keeps the
    // index in range if some are removed.
    for (size_t i = 0, count = components.size(); i < count && i < components.size(); ++i) {
        auto* g = CachedCast<Graphic>(components[i].get());
        if (!g || !g->enabled()) continue;
        if (masked && !mask->showMaskGraphic()) continue;
        g->Draw(ctx, alpha);
    }
    int pushed = 0;
    auto* rt = RectTransform::Of(n);
    // Clips are pushed after the node's own graphics, so they limit the children alone. A node
    // with both kinds of mask pushes two.
    if (rt && masked) {
        ctx.PushClipRect(ScreenBox(ctx, *rt));
        ++pushed;
    }
    if (auto* rm = n->GetComponent<RectMask2D>(); rt && rm && rm->enabled()) {
        ctx.PushClipRect(ScreenBox(ctx, *rt));
        ++pushed;
    }
    for (int i = 0; i < n->childCount(); ++i) DrawTree(n->GetChild(i), ctx, alpha, false);
    // Pops must match the pushes, or the clip would leak to the siblings drawn next.
    for (int i = 0; i < pushed; ++i) ctx.PopClipRect();
}

}  // namespace

void Canvas::Render(RenderContext& ctx) {
    Node* n = node();
    if (!n) return;
    const Canvas* root = rootCanvas();
    // Called for a camera other than its own, a camera-mode canvas draws nothing; a world-space
    // canvas passes this test for any camera.
    if (root->mode_ == RenderMode::ScreenSpaceCamera && root->camera_ && ctx.camera() != root->camera_.Get()) return;
    if (!isOverlay() && !ctx.camera()) return;
    // Must precede drawing, because the clip boxes are computed from the rectangles' world
    // corners.
    if (auto* rt = RectTransform::Of(n)) rt->SyncTree();
    // Starts at the parent because DrawTree applies the groups on this node; starting here would
    // count them twice.
    const float alpha = n->parent() ? CanvasGroup::AlphaAt(n->parent()) : 1.0f;
    DrawTree(n, ctx, alpha, true);
}

void Canvas::Describe(Fields& f) {
    f.Field("renderMode", mode_);
    f.Field("worldCamera", camera_);
    f.Field("planeDistance", planeDistance_);
    f.Field("sortingLayer", sortingLayer_);
    f.Field("order", order_);  // the key sprite renderers and sorting groups use
    f.Field("overrideSorting", overrideSorting_);
    f.Field("scaleFactor", scaleFactor_);
    f.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
    // Checked on reading only; the unknown name is kept in the field, not replaced.
    if (f.mode() == Fields::Mode::Read && !ProjectSettings::HasSortingLayer(sortingLayer_))
        Log::Warning(f.context().file, ": ", f.context().nodePath, " Canvas: unknown sorting layer \"", sortingLayer_,
                     "\", drawn in Default");
}

QLLBY_REGISTER_COMPONENT(Canvas);

}  // namespace platform
