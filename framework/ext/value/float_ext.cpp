/*
 * Rounds floats, turns float arrays into vectors and colours, folds angles and draws random
 * values. Both rounding functions share one helper that works in double. Array conversions throw
 * when required elements are absent.
 */
#include "framework/ext/value/float_ext.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/random.h"

namespace {

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Scale, round half to even, scale back; values too large to carry decimals stay as they are.
double RoundToEven(double value, int digits) {
    // Keeps the index inside the power table, so a negative count acts as 0.
    digits = std::clamp(digits, 0, 15);
    // Written as a negated comparison so that NaN is returned unchanged too.
    if (!(std::fabs(value) < 1e16)) return value;
    const double power = kPowers[digits];
    // nearbyint follows the current rounding mode, by default ties to even: 0.125 with 2 digits
    // becomes 12.5, then 12, then 0.12.
    return std::nearbyint(value * power) / power;
}

}  // namespace

double FloatExt::ToDouble(float v, int numberAfterComa) {
    const double d = v;
    return numberAfterComa == 0 ? d : RoundToEven(d, numberAfterComa);
}

float FloatExt::Round(float f, int digits) { return static_cast<float>(RoundToEven(f, digits)); }

platform::Vector2 FloatExt::ToVector2(std::span<const float> arr) {
    if (arr.size() < 2) throw std::out_of_range("FloatExt::ToVector2: the array needs 2 elements");
    return {arr[0], arr[1]};
}

platform::Vector2 FloatExt::ToVector2(const std::vector<float>& list) {
    // at(0) throws std::out_of_range for an empty list.
    return {list.at(0), list.size() < 2 ? 0.0f : list[1]};
}

platform::Color FloatExt::ToColor(std::span<const float> arr) {
    if (arr.size() < 4) throw std::out_of_range("FloatExt::ToColor: the array needs 4 elements");
    return {arr[0], arr[1], arr[2], arr[3]};
}

float FloatExt::GetNearestPointf(float candidate, std::span<const float> lists) {
    if (lists.empty()) throw std::out_of_range("FloatExt::GetNearestPointf: empty list");
    float best = lists[0];
    for (float v : lists)
        if (std::fabs(v - candidate) < std::fabs(best - candidate)) best = v;
    return best;
}

float FloatExt::WrapAngle(float angle) {
    // fmod keeps the sign, so 270 becomes -90 but -270 stays -270.
    const float r = std::fmod(angle, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

float FloatExt::AngleBetween(float x, float y, float angleOffset) {
    // atan2 gives radians, and the factor turns them into degrees. For (0, -1) without an offset
    // this is -90, which the next step lifts to 270.
    float a = std::atan2(y, x) * 57.29578f + angleOffset;
    if (a < 0.0f) a += 360.0f;
    return std::fmod(a, 360.0f);
}

float FloatExt::Random(float min, float max) { return platform::Random::Range(min, max); }

// Draws from a range symmetric about zero, so v is the largest deviation either way.
float FloatExt::Random(float v) { return platform::Random::Range(-v, v); }
