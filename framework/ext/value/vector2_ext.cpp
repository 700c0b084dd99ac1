/*
 * Converts, compares, clamps and rescales 2D vectors component by component, and maps screen or
 * world points into a rectangle's local space. Nothing is stored between calls. A world point
 * takes the longer route: it is projected to the screen first, then handed to the screen
 * conversion.
 */
#include "framework/ext/value/vector2_ext.h"

#include <cmath>
#include <limits>

#include "platform/core/mathf.h"
#include "platform/ui/rect_transform_utility.h"

namespace {

// Casting NaN or an out-of-range float to int32_t is undefined in C++, so those inputs are
// answered before the cast: 3e9 gives 2147483647, -2.7 gives -2.
int32_t Truncate(float f) {
    if (std::isnan(f)) return 0;
    // The largest int32_t has no exact float form; 2147483648.0f is the nearest float above it,
    // hence >= and not >.
    if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

float ClampComponent(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

}  // namespace

Vector2Int Vector2Ext::ToVector2Int(platform::Vector2 v) { return {Truncate(v.x), Truncate(v.y)}; }

platform::Vector2 Vector2Ext::LerpWithOffset(platform::Vector2 v, platform::Vector2 other, float t,
                                             platform::Vector2 offset) {
    return platform::Vector2::Lerp(v, other, t) + offset;
}

// A range test stands in for the floor: 0.9 counts as zero, while -0.1 does not, since it would
// floor to -1.
bool Vector2Ext::IsZero(platform::Vector2 v) { return v.x >= 0.0f && v.x < 1.0f && v.y >= 0.0f && v.y < 1.0f; }

bool Vector2Ext::IsApproximatelyZero(platform::Vector2 v) {
    return platform::Mathf::Approximately(v.x, 0.0f) && platform::Mathf::Approximately(v.y, 0.0f);
}

bool Vector2Ext::IsEqual(platform::Vector2 lhs, platform::Vector2 rhs) {
    return platform::Mathf::Approximately(lhs.x, rhs.x) && platform::Mathf::Approximately(lhs.y, rhs.y);
}

platform::Vector2 Vector2Ext::ClampVec2(platform::Vector2 v, platform::Vector2 min, platform::Vector2 max) {
    return {ClampComponent(v.x, min.x, max.x), ClampComponent(v.y, min.y, max.y)};
}

platform::Vector2 Vector2Ext::AspectRatio(platform::Vector2 v, float maxSize) {
    const float larger = Max(v);
    // One factor for both components keeps their ratio: (200, 100) with maxSize 50 is scaled by
    // 0.25 to (50, 25).
    if (larger > maxSize) return v * (maxSize / larger);
    return v;
}

platform::Vector2 Vector2Ext::ScreenToLocalPos(platform::Vector2 screenPos, const platform::RectTransform* parent,
                                               const platform::Camera* camera) {
    platform::Vector2 local;
    platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPos, camera, local);
    return local;
}

platform::Vector2 Vector2Ext::WorldToLocalPos(const platform::Vector3& worldPos, const platform::RectTransform* parent,
                                              const platform::Camera* camera) {
    return ScreenToLocalPos(platform::RectTransformUtility::WorldToScreenPoint(camera, worldPos), parent, camera);
}
