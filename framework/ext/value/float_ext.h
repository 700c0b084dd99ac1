#pragma once
#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"

class FloatExt {
public:
    // `v` widened to double and, unless numberAfterComa is 0, rounded to that many decimals with
    // ties to even (0 means no rounding, not rounding to an integer). Save records use 3. The
    // rounding scales by a power of ten and rounds the product, so it matches the managed
    // runtime's results digit for digit; the count is kept within [0, 15].
    static double ToDouble(float v, int numberAfterComa);
    // `f` rounded to `digits` decimals (ties to even) and narrowed back to float.
    static float Round(float f, int digits);

    static platform::Vector2 ToVector2(float v) { return {v, v}; }
    // A fixed array: elements 0 and 1, which must exist (std::out_of_range otherwise).
    static platform::Vector2 ToVector2(std::span<const float> arr);
    // A list: element 0 must exist; y is 0 when there is no element 1.
    static platform::Vector2 ToVector2(const std::vector<float>& list);
    // Elements 0 to 3 as r, g, b, a; fewer than 4 throws std::out_of_range.
    static platform::Color ToColor(std::span<const float> arr);

    // The element nearest to `candidate`; ties keep the earlier one. Empty throws out_of_range.
    static float GetNearestPointf(float candidate, std::span<const float> lists);

    // The remainder of `angle` by 360 (sign of `angle`), minus 360 when above 180: (-360, 180].
    static float WrapAngle(float angle);
    // The direction of (x, y) in degrees plus `angleOffset`, folded into [0, 360).
    static float AngleBetween(float x, float y, float angleOffset);
    static float Multiply(float v, float multiplier) { return v * multiplier; }
    static float Half(float v) { return v * 0.5f; }
    // Uniform in [min, max], both ends possible, from the shared game generator.
    static float Random(float min, float max);
    static float Random(float v);
};
