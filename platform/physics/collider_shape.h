#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/core/vector2.h"

namespace platform {

// One convex part of a collider in world space, held as a Box2D shape so the overlap, distance
// and ray routines of Box2D apply directly. Polygons carry no skin radius: queries answer for the
// exact outline, and shapes that only touch count as overlapping.
class ColliderShape {
public:
    // False (and the shape left unusable) when the points enclose no area: a zero scale or a
    // flattened box occupies nothing. Points are a convex outline of at most 8 vertices in
    // either winding; collinear and repeated points are dropped.
    bool SetPolygon(const Vector2* points, int count);
    bool SetBox(Vector2 center, Vector2 size, float angleDegrees);
    bool SetCircle(Vector2 center, float radius);

    bool isCircle() const { return circle_; }
    const b2Shape& shape() const {
        return circle_ ? static_cast<const b2Shape&>(circleShape_) : static_cast<const b2Shape&>(polygon_);
    }
    const b2PolygonShape& polygon() const { return polygon_; }
    const b2CircleShape& circle() const { return circleShape_; }
    const b2AABB& aabb() const { return aabb_; }
    Vector2 centroid() const;

    bool Contains(Vector2 p) const;
    bool Overlaps(const ColliderShape& other) const;
    // Ray from `origin` along the unit `direction` up to `maxDistance`. A ray that starts inside
    // reports distance 0 with the reversed direction as the normal.
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance, Vector2& point,
                 Vector2& normal) const;
    // This shape, moved from where it is along the unit `direction`, against the fixed `target`:
    // the first distance at which they touch (0 when they already overlap).
    bool CastAgainst(const ColliderShape& target, Vector2 direction, float maxDistance, float& distance, Vector2& point,
                     Vector2& normal) const;

private:
    bool circle_ = false;
    b2PolygonShape polygon_;
    b2CircleShape circleShape_;
    b2AABB aabb_{};
};

}  // namespace platform
