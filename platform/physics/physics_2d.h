#pragma once
#include <limits>
#include <vector>

#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/physics/contact_filter_2d.h"
#include "platform/physics/raycast_hit_2d.h"

namespace platform {

class Camera;
class Collider2D;

// 2D queries against the current app's colliders. Only enabled colliders on nodes active in
// hierarchy take part; shapes are re-synced from their nodes before every query, so a transform
// or collider change counts at once. Queries hit triggers unless a filter turns them off; the
// plain layer-mask overloads default to every layer but "Ignore Raycast". Overlap results come in
// depth order (world z ascending, then creation order); cast results nearest first, with shapes
// that already overlap the cast's start first at distance 0, ties in creation order.
class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;  // "Ignore Raycast", a fixed slot
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, const ContactFilter2D& filter);

    // A box centred on `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  const ContactFilter2D& filter);

    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = kDefaultRaycastLayers);

    // Every other collider overlapping `collider`; none while it is disabled or inactive.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter = {});

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                const ContactFilter2D& filter);

    // A box of `size` centred on `origin`, turned by `angle` degrees, moved along `direction`.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance = kInfinity, int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, const ContactFilter2D& filter);

    // A ray along +z through a world point: every collider under (x, y), ordered by depth (world
    // z ascending) and then creation, whatever its z. `distance` is the collider's z minus the
    // point's z, `point` the ray's (x, y), `normal` zero (the ray has no direction in the plane).
    static std::vector<RaycastHit2D> GetRayIntersectionAll(Vector3 worldPoint, int layerMask = kDefaultRaycastLayers);
    // The same from a camera through a screen point (pixels, bottom-left origin); only colliders
    // in front of the camera count.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Camera& camera, Vector2 screenPoint,
                                                           int layerMask = kDefaultRaycastLayers);

    // The layer-pair matrix of ProjectSettings, which decides trigger pairs (not queries).
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    // Re-syncs every collider from its node now (queries and the step do it themselves).
    static void SyncTransforms();
};

}  // namespace platform
