/*
 * Supplies a box collider's local outline to the base class, which turns it into world shapes when
 * the geometry is next read.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    f.Field("size", size_);
}

void BoxCollider2D::BuildLocalGeometry(LocalGeometry& out) const {
    // Half extents: size (-2, 4) gives h = (1, 2), and the fabs keeps the corners
    // counter-clockwise.
    const Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    const Vector2 c = offset();
    out.polygons.push_back(
        {c + Vector2{-h.x, -h.y}, c + Vector2{h.x, -h.y}, c + Vector2{h.x, h.y}, c + Vector2{-h.x, h.y}});
}

QLLBY_REGISTER_COMPONENT(BoxCollider2D);

}  // namespace platform
