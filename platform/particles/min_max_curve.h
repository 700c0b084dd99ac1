#pragma once
#include "platform/anim/animation_curve.h"
#include "platform/data/fields.h"

namespace platform {

enum class ParticleSystemCurveMode { Constant, TwoConstants, Curve, TwoCurves };

// A particle setting that is a number, a random pick between two numbers, a curve over the
// particle's life (or the system's duration), or a random blend of two curves.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0;
    float constantMax = 0;  // the constant of Constant mode
    float curveMultiplier = 1;
    AnimationCurve curveMin;
    AnimationCurve curveMax;  // the curve of Curve mode

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: reads like a number
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curveMax(std::move(curve)) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves),
          curveMultiplier(multiplier),
          curveMin(std::move(min)),
          curveMax(std::move(max)) {}

    float constant() const { return constantMax; }
    // `time` in [0, 1] along the curve; `lerp` in [0, 1] picks between min and max.
    float Evaluate(float time, float lerp = 1) const;
    // The largest value it can give (for the lifetime of a system, say).
    float Max() const;

    friend bool operator==(const MinMaxCurve& a, const MinMaxCurve& b);
};

// Authored as 3 (constant), [1, 2] (two constants), {"curve": [[0, 0], [1, 1]], "multiplier": 2}
// or {"min": curve, "max": curve, "multiplier": 1}.
template <>
struct FieldCodec<MinMaxCurve> {
    static void Encode(Fields& f, const MinMaxCurve& c, Json& out);
    static bool Decode(Fields& f, const Json& j, MinMaxCurve& c, std::string_view key);
};

}  // namespace platform
