#pragma once
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace platform {

class Camera;
class RectTransform;

// Screen ⇄ rectangle conversions. Screen points are pixels, origin bottom left. A null camera
// means a screen-space overlay, whose world coordinates are screen pixels; otherwise the ray of
// the screen point through the camera meets the rectangle's plane, rotations about x and y
// included.
class RectTransformUtility {
public:
    // False when the ray runs parallel to the rectangle's plane (or meets it behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& local);
    // Inclusive of the lower-left edges, exclusive of the upper-right ones, as Rect::Contains.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
};

}  // namespace platform
