/*
 * Float and int maths without stored state, for interpolation, angle wrapping, eased motion and
 * powers of two. The methods build on each other: Clamp bounds Repeat, Repeat gives DeltaAngle its
 * range, and DeltaAngle makes the other angle methods turn the short way. Those angles are in
 * degrees, while the trigonometric wrappers work in radians. SmoothDamp alone carries something
 * from call to call, in a velocity the caller owns.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace platform {

// Scalar helpers with the rounding and wrapping rules the game code was written against.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as the usual engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // The tolerance is a millionth of the larger magnitude: 1000 and 1000.0005 match, since it is
    // 0.001 there. The Epsilon term keeps it above zero, without which 0 would not match 0 under
    // the strict comparison.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // A NaN fails both tests and comes back unchanged.
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Works for a falling range too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends give
    // 0 instead of dividing by zero.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

    // Wraps t into [0, length]; negative t wraps from the top (Repeat(-1, 3) == 2).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Rises to length and falls back over a period of twice that: PingPong(4, 3) wraps to 4 in a
    // period of 6, then gives 3 - |4 - 3| = 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes
        // -20 below.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // The result is not wrapped: half-way from 350 to 10 is 360, not 0.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Lands exactly on target once it is within maxDelta, so repeated calls do not oscillate
    // around it. A negative maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Aims at current + delta, not at target, to keep the short way round: from 350 to 10 by 5
        // it heads for 370 and returns 355.
        return MoveTowards(current, current + delta, maxDelta);
    }

    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t^2 - 2t^3 is flat at both ends: t = 0.25 becomes 0.15625, so from 0 to 10
        // gives 1.5625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target; velocity is carried by the caller between frames.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        // A zero, negative or NaN step leaves both the position and the caller's velocity as they
        // were.
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // Approximates exp(-x) by a polynomial: at x = 1 it gives 1 / 2.715, about 0.3683 against
        // 0.3679.
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        // Limits speed by shortening the distance the spring sees: with maxSpeed 10 and smoothTime
        // 0.5, a target 100 away is treated as 5 away.
        const float change = Clamp(current - target, -maxChange, maxChange);
        target = current - change;
        const float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * decay;
        float output = target + (change + temp) * decay;
        // Never overshoot the real target.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            currentVelocity = 0.0f;
        }
        return output;
    }

    // Half-way cases go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the game expects.
    static float Round(float f) { return std::nearbyint(f); }
    // The rounded value must fit in an int, here and in the two ToInt methods below, because the
    // cast is undefined otherwise.
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // FloorToInt(-0.5) is -1, where a plain cast would give 0.
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

    // Zero counts as positive, so the result is never 0.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Empty lists give 0.
    static constexpr float Min(std::initializer_list<float> values) {
        if (values.size() == 0) return 0.0f;
        float m = *values.begin();
        for (float v : values) m = v < m ? v : m;
        return m;
    }
    static constexpr float Max(std::initializer_list<float> values) {
        if (values.size() == 0) return 0.0f;
        // Starting from the first value instead of 0 keeps lists of negatives right: {-3, -1}
        // gives -1.
        float m = *values.begin();
        for (float v : values) m = v > m ? v : m;
        return m;
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // v & (v - 1) clears the lowest set bit, which leaves 0 only when there was just one: 8 & 7 is
    // 0, 6 & 5 is 4.
    static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v; 0 for v <= 0.
    static constexpr int NextPowerOfTwo(int v) {
        if (v <= 0) return 0;
        // Subtracting 1 first lets a power of two map to itself. The shifts then copy the top bit
        // into every lower one: 5 becomes 4, then 7, and the final + 1 gives 8. The answer fits an
        // int for v up to 1 << 30.
        std::uint32_t u = static_cast<std::uint32_t>(v) - 1u;
        u |= u >> 1;
        u |= u >> 2;
        u |= u >> 4;
        u |= u >> 8;
        u |= u >> 16;
        return static_cast<int>(u + 1u);
    }
    // Nearest power of two; a tie (3, 6, 12...) goes up. 0 for v <= 0.
    static constexpr int ClosestPowerOfTwo(int v) {
        if (v <= 0) return 0;
        const int next = NextPowerOfTwo(v);
        if (next == v) return v;
        const int prev = next >> 1;
        // 5 lies 1 above 4 and 3 below 8, so it gives 4; 6 is 2 from both, and the strict test
        // sends it to 8.
        return (v - prev < next - v) ? prev : next;
    }
};

}  // namespace platform
