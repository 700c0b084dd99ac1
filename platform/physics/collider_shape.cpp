/*
 * Turns an outline, box or circle in world coordinates into a Box2D shape and answers point,
 * overlap, ray and sweep tests on it. The setters store the geometry with its bounding box, and
 * circle_ records which of the two shapes the queries read. Coordinates are already in world
 * space, so Box2D gets identity transforms; only a sweep moves one of them. A setter has to return
 * true before the queries mean anything.
 */
#include "platform/physics/collider_shape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace platform {

namespace {

// Below this a vertex is a repeat of its neighbour and an outline has no area (world units).
constexpr float kWeld = 1e-6f;
constexpr float kMinArea = 1e-9f;
// A cast stops this close to its target; shapes this close count as touching.
constexpr float kCastTolerance = 1e-5f;
constexpr int kCastIterations = 40;

b2Vec2 B2(Vector2 v) { return b2Vec2(v.x, v.y); }
Vector2 V2(const b2Vec2& v) { return Vector2{v.x, v.y}; }

b2Transform Identity() {
    b2Transform t;
    t.SetIdentity();
    return t;
}

}  // namespace

bool ColliderShape::SetPolygon(const Vector2* points, int count) {
    circle_ = false;
    // The count goes to zero first and is set again only after the last check, so a refused
    // outline leaves a polygon without vertices.
    polygon_.m_count = 0;
    polygon_.m_radius = 0.0f;
    if (count < 3 || count > b2_maxPolygonVertices) return false;

    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 p = B2(points[i]);
        // NaN compares false with everything, so without this test such a point would pass the
        // weld and area checks below.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (n > 0 && b2DistanceSquared(p, v[n - 1]) <= kWeld * kWeld) continue;
        v[n++] = p;
    }
    while (n > 1 && b2DistanceSquared(v[0], v[n - 1]) <= kWeld * kWeld) --n;
    if (n < 3) return false;

    // The cross products of neighbouring vertices add up to twice the signed area: a
    // counter-clockwise unit square yields 2, a clockwise one -2.
    float area2 = 0.0f;
    for (int i = 0; i < n; ++i) area2 += b2Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(area2) * 0.5f <= kMinArea) return false;
    // Mirrored transforms turn the winding; Box2D wants counter-clockwise.
    if (area2 < 0) std::reverse(v, v + n);

    // Drop collinear vertices so every edge has a proper normal.
    b2Vec2 kept[b2_maxPolygonVertices];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 prev = v[(i + n - 1) % n], cur = v[i], next = v[(i + 1) % n];
        const b2Vec2 e1 = cur - prev, e2 = next - cur;
        // The cross product is the two edge lengths times the sine of the turn, so scaling the
        // limit by the lengths makes it a limit on the angle, the same for tiny and huge shapes.
        const float scale = e1.Length() * e2.Length();
        if (std::fabs(b2Cross(e1, e2)) <= 1e-7f * scale) continue;
        kept[m++] = cur;
    }
    if (m < 3) return false;

    b2Vec2 c(0.0f, 0.0f);
    float area = 0.0f;
    // The centroid is the area-weighted mean of a triangle fan around the first vertex. For a
    // square from (0,0) to (2,2), two triangles of area 2 add up to c = (4,4), and dividing by the
    // area 4 gives (1,1).
    const b2Vec2 ref = kept[0];
    for (int i = 0; i < m; ++i) {
        polygon_.m_vertices[i] = kept[i];
        b2Vec2 edge = kept[(i + 1) % m] - kept[i];
        b2Vec2 normal = b2Cross(edge, 1.0f);
        normal.Normalize();
        polygon_.m_normals[i] = normal;
        const b2Vec2 e1 = kept[i] - ref, e2 = kept[(i + 1) % m] - ref;
        const float a = 0.5f * b2Cross(e1, e2);
        area += a;
        c += (a / 3.0f) * (e1 + e2);
    }
    polygon_.m_count = m;
    polygon_.m_centroid = area > 0.0f ? ref + (1.0f / area) * c : ref;
    polygon_.ComputeAABB(&aabb_, Identity(), 0);
    return true;
}

bool ColliderShape::SetBox(Vector2 center, Vector2 size, float angleDegrees) {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    const float a = angleDegrees * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    // Half-axes of the turned box: size (2,4) at 90 degrees gives ax = (0,1) and ay = (-2,0).
    const Vector2 ax{c * hx, s * hx}, ay{-s * hy, c * hy};
    const Vector2 corners[4] = {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay};
    return SetPolygon(corners, 4);
}

bool ColliderShape::SetCircle(Vector2 center, float radius) {
    circle_ = true;
    circleShape_.m_p = B2(center);
    circleShape_.m_radius = std::fabs(radius);
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(circleShape_.m_radius > kWeld)) return false;
    circleShape_.ComputeAABB(&aabb_, Identity(), 0);
    return true;
}

Vector2 ColliderShape::centroid() const { return circle_ ? V2(circleShape_.m_p) : V2(polygon_.m_centroid); }

bool ColliderShape::Contains(Vector2 p) const { return shape().TestPoint(Identity(), B2(p)); }

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    const b2Transform id = Identity();
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, id, id);
}

bool ColliderShape::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance, Vector2& point,
                            Vector2& normal) const {
    // Box2D reports no hit for a ray that begins inside a shape, so this case is answered before
    // the cast, even for a zero length or direction.
    if (Contains(origin)) {
        distance = 0.0f;
        point = origin;
        normal = -direction;
        return true;
    }
    if (maxDistance <= 0.0f || direction.SqrMagnitude() == 0.0f) return false;
    b2RayCastInput in;
    in.p1 = B2(origin);
    in.p2 = B2(origin + direction * maxDistance);
    in.maxFraction = 1.0f;
    b2RayCastOutput out;
    if (!shape().RayCast(&out, in, Identity(), 0)) return false;
    distance = out.fraction * maxDistance;
    point = origin + direction * distance;
    normal = V2(out.normal);
    return true;
}

// Conservative advancement on the exact GJK distance. The distance between two convex shapes is
// a convex function of the translation, so each Newton step lands on or before the first touch
// and the walk never tunnels through a thin target.
bool ColliderShape::CastAgainst(const ColliderShape& target, Vector2 direction, float maxDistance, float& distance,
                                Vector2& point, Vector2& normal) const {
    b2DistanceInput in;
    // The target is proxy A, so pointA lies on the target and the vector from A to B points back
    // at the moving shape, which is the direction the hit normal needs.
    in.proxyA.Set(&target.shape(), 0);
    in.proxyB.Set(&shape(), 0);
    in.transformA = Identity();
    in.transformB = Identity();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;

    const b2Vec2 d = B2(direction);
    float t = 0.0f;
    // At the touch the closest points may coincide and give no direction, so the normal of the
    // previous step is kept for the result.
    b2Vec2 lastNormal = -d;
    for (int i = 0; i < kCastIterations; ++i) {
        in.transformB.p = t * d;
        b2Distance(&out, &cache, &in);
        if (out.distance <= kCastTolerance) {
            distance = t;
            if (t == 0.0f) {
                point = centroid();
                normal = -direction;
            } else {
                point = V2(out.pointA);
                normal = V2(lastNormal);
            }
            return true;
        }
        b2Vec2 n = out.pointB - out.pointA;
        n.Normalize();
        lastNormal = n;
        const float approach = -b2Dot(d, n);
        if (approach <= 1e-6f) return false;  // parallel or moving away: never closer
        // approach is how much of the gap closes per unit of travel: a gap of 3 at 0.6 allows a
        // step of 5.
        t += out.distance / approach;
        if (t > maxDistance) return false;
    }
    // A grazing approach converges slowly; it counts once it is close enough.
    in.transformB.p = t * d;
    b2Distance(&out, &cache, &in);
    if (out.distance > 100.0f * kCastTolerance) return false;
    distance = t;
    point = V2(out.pointA);
    normal = V2(lastNormal);
    return true;
}

}  // namespace platform
