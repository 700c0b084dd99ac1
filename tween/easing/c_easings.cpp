/*
 * Turns linear progress from 0 to 1 into eased progress. GetEasing picks the curve by its Easing
 * value, calling the nested classes for some and writing the power curves out in place for others.
 * The InOut forms run a half-size In curve up to k = 0.5 and a half-size Out curve after it. Input
 * is not clamped here.
 */
#include "tween/easing/c_easings.h"

#include <cmath>

#include "platform/core/mathf.h"

using platform::Mathf;

namespace {
float Pow2(float x) { return std::pow(2.0f, x); }
}  // namespace

float CEasings::Quadratic::In(float k) { return k * k; }
float CEasings::Quadratic::Out(float k) { return (2.0f - k) * k; }
float CEasings::Quadratic::InOut(float k) {
    const float d = k * 2.0f;
    if (d < 1.0f) return 0.5f * d * d;
    // The second half is an upside-down parabola that meets the first at 0.5. For k = 0.75, d is
    // 1.5 and the result 0.875.
    return -0.5f * ((d - 1.0f) * (d - 3.0f) - 1.0f);
}

float CEasings::Cubic::In(float k) { return k * k * k; }
float CEasings::Cubic::Out(float k) {
    const float u = k - 1.0f;
    return u * u * u + 1.0f;
}
float CEasings::Cubic::InOut(float k) {
    float d = k * 2.0f;
    if (d < 1.0f) return 0.5f * d * d * d;
    // Shifting by 2 makes the cube 0 at k = 1, so the curve ends on 1. For k = 0.75, d becomes
    // -0.5 and the result is 0.9375.
    d -= 2.0f;
    return 0.5f * (d * d * d + 2.0f);
}

// k has to stay at or below 1: beyond it the root's argument is negative and the result is NaN.
float CEasings::Circular::In(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
float CEasings::Circular::Out(float k) {
    const float u = k - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float CEasings::Circular::InOut(float k) {
    float d = k * 2.0f;
    if (d < 1.0f) return -0.5f * (std::sqrt(1.0f - d * d) - 1.0f);
    d -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - d * d) + 1.0f);
}

float CEasings::Sinusoidal::In(float k) { return 1.0f - std::cos(k * Mathf::PI / 2.0f); }
float CEasings::Sinusoidal::Out(float k) { return std::sin(k * Mathf::PI / 2.0f); }
float CEasings::Sinusoidal::InOut(float k) { return 0.5f * (1.0f - std::cos(Mathf::PI * k)); }

// The power never reaches 0: at k = 0 it is still 2^-10, about 0.001. Pinning that end makes the
// curve start exactly at 0; Out pins k = 1 for the same reason.
float CEasings::Exponential::In(float k) { return Mathf::Approximately(k, 0.0f) ? 0.0f : Pow2(10.0f * (k - 1.0f)); }
float CEasings::Exponential::Out(float k) { return Mathf::Approximately(k, 1.0f) ? 1.0f : 1.0f - Pow2(-10.0f * k); }
float CEasings::Exponential::InOut(float k) {
    if (Mathf::Approximately(k, 0.0f)) return 0.0f;
    if (Mathf::Approximately(k, 1.0f)) return 1.0f;
    const float d = k * 2.0f;
    if (d < 1.0f) return 0.5f * Pow2(10.0f * (d - 1.0f));
    return 0.5f * (2.0f - Pow2(-10.0f * (d - 1.0f)));
}

// The ends hold whatever s is: 0 at k = 0, and at k = 1 the s terms cancel and leave 1. In
// between, a positive s takes the result below 0, so users of the value must accept numbers
// outside 0 to 1.
float CEasings::Back::In(float k) { return k * k * ((s + 1.0f) * k - s); }
float CEasings::Back::Out(float k) {
    const float u = k - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
// Both halves give 0.5 at the middle, because the s2 terms cancel at d = 1 and at d = -1.
float CEasings::Back::InOut(float k) {
    float d = k * 2.0f;
    if (d < 1.0f) return 0.5f * (d * d * ((s2 + 1.0f) * d - s2));
    d -= 2.0f;
    return 0.5f * (d * d * ((s2 + 1.0f) * d + s2) + 2.0f);
}

// Four parabolas of equal steepness, each shifted and lifted so that neighbours meet at 1. Since
// 2.75 squared is 7.5625, the first reaches 1 at k = 1 / 2.75, where the second gives 0.25 + 0.75.
// Changing one constant alone breaks a joint.
float CEasings::Bounce::Out(float k) {
    if (k < 1.0f / 2.75f) return 7.5625f * k * k;
    if (k < 2.0f / 2.75f) {
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}
float CEasings::Bounce::InOut(float k) {
    // The first half is Out reversed in both time and value, then halved. For k = 0.25, Out(0.5)
    // is about 0.766, giving about 0.117.
    if (k < 0.5f) return 0.5f * (1.0f - Out(1.0f - k * 2.0f));
    return 0.5f * Out(k * 2.0f - 1.0f) + 0.5f;
}

float CEasings::GetEasing(float t, Easing easeType) {
    switch (easeType) {
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return (2.0f - t) * t;
        case Easing::InOutQuad: return Quadratic::InOut(t);
        case Easing::InCubic: return t * t * t;
        case Easing::OutCubic: return Cubic::Out(t);
        case Easing::InOutCubic: return Cubic::InOut(t);
        case Easing::InQuart: return t * t * t * t;
        case Easing::OutQuart: {
            const float u = t - 1.0f;
            // An even power is positive on both sides of 0, so it is subtracted from 1; the odd
            // power in OutQuint keeps its sign and is added.
            return 1.0f - u * u * u * u;
        }
        case Easing::InOutQuart: {
            float d = t * 2.0f;
            if (d < 1.0f) return 0.5f * d * d * d * d;
            // With d shifted the fourth power falls to 0 at the end, and the negative factor turns
            // -2 into 1. For k = 0.75 the result is 0.96875.
            d -= 2.0f;
            return -0.5f * (d * d * d * d - 2.0f);
        }
        case Easing::InExpo: return Exponential::In(t);
        case Easing::OutExpo: return Exponential::Out(t);
        case Easing::InOutExpo: return Exponential::InOut(t);
        case Easing::InCirc: return Circular::In(t);
        case Easing::OutCirc: return Circular::Out(t);
        case Easing::InOutCirc: return Circular::InOut(t);
        case Easing::InQuint: return t * t * t * t * t;
        case Easing::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Easing::InOutQuint: {
            float d = t * 2.0f;
            if (d < 1.0f) return 0.5f * d * d * d * d * d;
            d -= 2.0f;
            return 0.5f * (d * d * d * d * d + 2.0f);
        }
        // Out run backwards and turned upside down, so the bounces come at the start.
        case Easing::InBounce: return 1.0f - Bounce::Out(1.0f - t);
        case Easing::OutBounce: return Bounce::Out(t);
        case Easing::InOutBounce: return Bounce::InOut(t);
        case Easing::InBack: return Back::In(t);
        case Easing::OutBack: return Back::Out(t);
        case Easing::InOutBack: return Back::InOut(t);
    }
    // Reached only by a value that matches no case above, such as a number cast to Easing;
    // progress then stays linear.
    return t;
}
