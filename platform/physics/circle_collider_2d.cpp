/*
 * Supplies a circle collider's local centre and radius to the base class, which scales and places
 * them in the world at the next read.
 */
#include "platform/physics/circle_collider_2d.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
    // An unchanged radius queues no re-sync.
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::Describe(Fields& f) {
    Collider2D::Describe(f);
    f.Field("radius", radius_);
}

void CircleCollider2D::BuildLocalGeometry(LocalGeometry& out) const {
    out.circle = true;
    out.center = offset();
    out.radius = radius_;
}

QLLBY_REGISTER_COMPONENT(CircleCollider2D);

}  // namespace platform
