#pragma once
#include <vector>

#include "framework/values/vector2_int.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

class Vector2Ext {
public:
    static platform::Vector3 ToVector3(platform::Vector2 v) { return {v.x, v.y, 0.0f}; }
    // Each component truncated toward zero; NaN gives 0 and values past the int range saturate.
    static Vector2Int ToVector2Int(platform::Vector2 v);
    static platform::Vector2 Create(float f) { return {f, f}; }
    // v + (other - v) × t with t clamped to [0, 1], then + offset.
    static platform::Vector2 LerpWithOffset(platform::Vector2 v, platform::Vector2 other, float t,
                                            platform::Vector2 offset);
    // Both components floor to 0, that is each lies in [0, 1).
    static bool IsZero(platform::Vector2 v);
    // Both components approximately 0 by the engine's float rule (Mathf::Approximately).
    static bool IsApproximatelyZero(platform::Vector2 v);
    static bool IsEqual(platform::Vector2 lhs, platform::Vector2 rhs);
    static std::vector<float> ToFloats(platform::Vector2 v) { return {v.x, v.y}; }
    static std::vector<float> ToListFloat(platform::Vector2 v) { return {v.x, v.y}; }
    // Each component: below min gives min, else above max gives max.
    static platform::Vector2 ClampVec2(platform::Vector2 v, platform::Vector2 min, platform::Vector2 max);
    static platform::Vector2 ClampVec2(platform::Vector2 v, float min, float max) {
        return ClampVec2(v, platform::Vector2{min, min}, platform::Vector2{max, max});
    }
    // Scaled down to fit when the larger component exceeds maxSize; unchanged otherwise.
    static platform::Vector2 AspectRatio(platform::Vector2 v, float maxSize);
    static float Max(platform::Vector2 v) { return v.x > v.y ? v.x : v.y; }
    static platform::Vector2 Mul(platform::Vector2 v, platform::Vector2 other) {
        return {v.x * other.x, v.y * other.y};
    }
    static platform::Vector2 Mul(platform::Vector2 v, float value) { return {v.x * value, v.y * value}; }
    static platform::Vector2 Add(platform::Vector2 v, platform::Vector2 other) { return v + other; }
    static platform::Vector2 AddX(platform::Vector2 v, float x) { return {v.x + x, v.y}; }
    static platform::Vector2 AddY(platform::Vector2 v, float y) { return {v.x, v.y + y}; }
    static platform::Vector2 SetX(platform::Vector2 v, float x) { return {x, v.y}; }
    static platform::Vector2 SetY(platform::Vector2 v, float y) { return {v.x, y}; }
    // The screen point in `parent`'s local coordinates, through `camera` (null for a screen-space
    // overlay); (0, 0) when the point's ray never meets the rectangle's plane.
    static platform::Vector2 ScreenToLocalPos(platform::Vector2 screenPos, const platform::RectTransform* parent,
                                              const platform::Camera* camera);
    // `worldPos` projected to a screen point through `camera`, then ScreenToLocalPos.
    static platform::Vector2 WorldToLocalPos(const platform::Vector3& worldPos, const platform::RectTransform* parent,
                                             const platform::Camera* camera);
};
