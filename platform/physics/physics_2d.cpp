/*
 * Forwards each 2D query to the world of the current app and answers with an empty result when
 * there is no app. The calls funnel down: a plain layer mask becomes a ContactFilter2D,
 * single-result calls take the front of the list version, and boxes and circles are built as
 * ColliderShape before the world sees them. The order of results comes from PhysicsWorld, while
 * the layer-pair calls go straight to ProjectSettings.
 */
#include "platform/physics/physics_2d.h"

#include "platform/data/project_settings.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace platform {

namespace {

std::vector<Collider2D*> OverlapShape(const ColliderShape& shape, bool valid, const ContactFilter2D& filter) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Two cases share one empty answer: no current app, or a shape whose setter refused it, for
    // instance a box of zero width.
    if (!w || !valid) return {};
    return w->OverlapShape(shape, filter);
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    // The list is in depth order, so the front is the collider with the lowest z. The full search
    // runs even though one result is wanted.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return OverlapPointAll(point, ContactFilter2D::Layers(layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, const ContactFilter2D& filter) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapPoint(point, filter) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    auto all = OverlapBoxAll(point, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    return OverlapBoxAll(point, size, angle, ContactFilter2D::Layers(layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  const ContactFilter2D& filter) {
    ColliderShape box;
    const bool valid = box.SetBox(point, size, angle);
    return OverlapShape(box, valid, filter);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    ColliderShape circle;
    const bool valid = circle.SetCircle(point, radius);
    return OverlapShape(circle, valid, ContactFilter2D::Layers(layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapCollider(collider, filter) : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    // Hits are sorted by distance, so the front is the nearest; a miss gives a default
    // RaycastHit2D.
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return RaycastAll(origin, direction, distance, ContactFilter2D::Layers(layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                const ContactFilter2D& filter) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Raycast(origin, direction, distance, filter) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask) {
    auto all = BoxCastAll(origin, size, angle, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask) {
    return BoxCastAll(origin, size, angle, direction, distance, ContactFilter2D::Layers(layerMask));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, const ContactFilter2D& filter) {
    PhysicsWorld* w = PhysicsWorld::Current();
    ColliderShape box;
    // A box without area has nothing to sweep.
    if (!w || !box.SetBox(origin, size, angle)) return {};
    return w->Cast(box, direction, distance, filter);
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Vector3 worldPoint, int layerMask) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : OverlapPointAll(worldPoint.xy(), layerMask)) {
        RaycastHit2D h;
        h.collider = c;
        h.point = h.centroid = worldPoint.xy();
        // The sign is kept, so colliders behind the point stay in the list: from z = -10 a
        // collider at depth 2 gets 12, one at -15 gets -5.
        h.distance = c->depth() - worldPoint.z;
        hits.push_back(h);
    }
    return hits;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Camera& camera, Vector2 screenPoint, int layerMask) {
    const Vector3 origin = camera.ScreenToWorldPoint(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    auto hits = GetRayIntersectionAll(origin, layerMask);
    // The world-point version keeps both signs; here a negative distance means behind the camera's
    // origin. A distance of exactly 0 stays, and the erase leaves the depth order intact.
    std::erase_if(hits, [](const RaycastHit2D& h) { return h.distance < 0.0f; });
    return hits;
}

// ProjectSettings stores which layers do collide, so this call and its setter both invert the
// flag.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !ProjectSettings::LayersCollide(a, b); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { ProjectSettings::SetLayersCollide(a, b, !ignore); }

void Physics2D::SyncTransforms() {
    // Current() creates the world when the app has none yet, so only a missing app skips the sync.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Sync();
}

}  // namespace platform
