/*
 * Converts screen points to points on a rectangle's plane by casting a ray and intersecting it
 * with that plane. The containment test builds on the local conversion, which builds on the world
 * one, so a miss in the innermost step returns false through all three.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace platform {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& world) {
    world = Vector3{};
    if (!rect || !rect->node()) return false;
    const Node* n = rect->node();
    const Vector3 planePoint = n->position();
    const Vector3 normal = n->TransformDirection(Vector3{0, 0, 1});
    Vector3 origin, dir;
    if (cam) {
        origin = cam->ScreenToWorldPoint(Vector3{screenPoint.x, screenPoint.y, 0});
        dir = cam->node()->TransformDirection(Vector3{0, 0, 1});
    } else {
        origin = Vector3{screenPoint.x, screenPoint.y, 0};
        dir = Vector3{0, 0, 1};
    }
    const float denom = Vector3::Dot(dir, normal);
    // A rectangle turned 90 degrees about y has its normal at right angles to a ray along z, so
    // denom is about 0 and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::Dot(planePoint - origin, normal) / denom;
    // Without a camera the ray starts at z = 0 only by convention: a rectangle at z = -5 gives t =
    // -5 and still counts as hit.
    if (cam && t < 0) return false;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& local) {
    local = Vector2{};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    local = rect->node()->InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
    if (!cam) return world.xy();
    return cam->WorldToScreenPoint(world).xy();
}

}  // namespace platform
