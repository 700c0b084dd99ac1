/*
 * Holds a collider's outlines in paths_ and turns them into convex polygons on request. Setters,
 * sprite fitting and loading all rewrite paths_ and then call MarkShapeChanged, so new code that
 * edits paths_ must do the same. BuildLocalGeometry reads the result, one path at a time, through
 * PolygonDecomposer.
 */
#include "platform/physics/polygon_collider_2d.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/polygon_decomposer.h"
#include "platform/physics/sprite_outline.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<size_t>(count < 0 ? 0 : count));
    MarkShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // A shared empty list gives an out-of-range index something to refer to after the return.
    static const std::vector<Vector2> none;
    if (index < 0 || index >= pathCount()) return none;
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Setting index 3 on a one-path collider leaves paths 1 and 2 empty; they yield no polygons.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    paths_.assign(1, std::move(points));
    MarkShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

void PolygonCollider2D::FitToSprite() {
    const SpriteRenderer* renderer = node() ? node()->GetComponent<SpriteRenderer>() : nullptr;
    if (renderer && renderer->sprite()) {
        paths_ = SpriteOutline::FromSprite(*renderer->sprite());
    } else {
        paths_ = {{Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{0.5f, 0.5f}, Vector2{-0.5f, 0.5f}}};
    }
    MarkShapeChanged();
}

void PolygonCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    if (f.reading()) {
        std::vector<Vector2> single;
        f.Field("points", single);
        // An empty list leaves paths_ as it was.
        if (!single.empty()) paths_.assign(1, std::move(single));
    }
    f.Field("paths", paths_);
    if (f.reading()) MarkShapeChanged();
}

void PolygonCollider2D::Awake() {
    // Counts points, not paths, so a collider holding only empty paths is fitted too.
    if (GetTotalPointCount() == 0) FitToSprite();
}

void PolygonCollider2D::BuildLocalGeometry(LocalGeometry& out) const {
    const Vector2 o = offset();
    for (auto& path : paths_) {
        std::vector<Vector2> moved(path);
        // The offset goes onto a copy, so the stored outlines stay free of it.
        for (auto& p : moved) p += o;
        for (auto& part : PolygonDecomposer::Decompose(moved)) out.polygons.push_back(std::move(part));
    }
}

QLLBY_REGISTER_COMPONENT(PolygonCollider2D);

}  // namespace platform
