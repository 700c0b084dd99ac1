/*
 * Evaluates particle settings that are constants, curves or a blend of two of either, and converts
 * them to and from JSON. The mode decides which fields count: single-value modes use the "max"
 * field, two-value modes use both. Encode writes no mode name, so Decode recovers the mode from
 * the shape of the JSON, and the two must be changed together.
 */
#include "platform/particles/min_max_curve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/mathf.h"

namespace platform {

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constantMax;
        case ParticleSystemCurveMode::TwoConstants:
            // With constants 2 and 6, a lerp of 0.25 gives 3. The default lerp of 1 gives the
            // maximum, and values outside [0, 1] extrapolate.
            return Mathf::LerpUnclamped(constantMin, constantMax, lerp);
        case ParticleSystemCurveMode::Curve:
            return curveMax.Evaluate(time) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves:
            return Mathf::LerpUnclamped(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp) * curveMultiplier;
    }
    return 0;
}

float MinMaxCurve::Max() const {
    auto peak = [](const AnimationCurve& c) {
        // Starting from the first key rather than 0 keeps negative curves right: keys of -3 and -1
        // peak at -1. An empty curve counts as 0.
        float m = c.empty() ? 0.0f : c.keys().front().value;
        for (auto& k : c.keys()) m = std::max(m, k.value);
        return m;
    };
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constantMax;
        case ParticleSystemCurveMode::TwoConstants:
            return std::max(constantMin, constantMax);
        case ParticleSystemCurveMode::Curve:
            return peak(curveMax) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves:
            return std::max(peak(curveMin), peak(curveMax)) * curveMultiplier;
    }
    return 0;
}

// Fields the current mode ignores are compared too, so two Constant settings that evaluate alike
// still differ if their constantMin does.
bool operator==(const MinMaxCurve& a, const MinMaxCurve& b) {
    return a.mode == b.mode && a.constantMin == b.constantMin && a.constantMax == b.constantMax &&
           a.curveMultiplier == b.curveMultiplier && a.curveMin == b.curveMin && a.curveMax == b.curveMax;
}

namespace {
// Only the fields the mode uses are written; the others return to what the constructors set when
// the value is decoded.
Json EncodeValue(Fields& f, const MinMaxCurve& c) {
    switch (c.mode) {
        case ParticleSystemCurveMode::Constant:
            return Fields::FloatForJson(c.constantMax);
        case ParticleSystemCurveMode::TwoConstants:
            return Json::array({Fields::FloatForJson(c.constantMin), Fields::FloatForJson(c.constantMax)});
        case ParticleSystemCurveMode::Curve:
            return Json{{"curve", f.Encode(c.curveMax)}, {"multiplier", Fields::FloatForJson(c.curveMultiplier)}};
        case ParticleSystemCurveMode::TwoCurves:
            return Json{{"min", f.Encode(c.curveMin)},
                        {"max", f.Encode(c.curveMax)},
                        {"multiplier", Fields::FloatForJson(c.curveMultiplier)}};
    }
    return nullptr;
}
}  // namespace

void FieldCodec<MinMaxCurve>::Encode(Fields& f, const MinMaxCurve& c, Json& out) { out = EncodeValue(f, c); }

// Tries the shapes in turn and assigns the result only once a shape has been read in full, so a
// false return leaves the target unchanged.
bool FieldCodec<MinMaxCurve>::Decode(Fields& f, const Json& j, MinMaxCurve& c, std::string_view key) {
    float lo = 0, hi = 0;
    if (detail::ReadFloat(j, lo)) {
        c = MinMaxCurve(lo);
        return true;
    }
    if (j.is_array() && j.size() == 2 && detail::ReadFloat(j[0], lo) && detail::ReadFloat(j[1], hi)) {
        c = MinMaxCurve(lo, hi);
        return true;
    }
    if (!j.is_object()) return false;
    // A missing multiplier means 1, but one that is present and unreadable rejects the whole
    // value.
    float mult = 1;
    if (auto m = j.find("multiplier"); m != j.end()) {
        if (!detail::ReadFloat(*m, mult)) return false;
    }
    if (auto cv = j.find("curve"); cv != j.end()) {
        AnimationCurve curve;
        if (!f.Decode(*cv, curve, key)) return false;
        c = MinMaxCurve(mult, std::move(curve));
        return true;
    }
    if (j.contains("min") && j.contains("max")) {
        // Two plain numbers are accepted here as well as in array form. The multiplier has no
        // effect on them: {"min": 1, "max": 2, "multiplier": 3} still ranges from 1 to 2.
        if (j["min"].is_number() && j["max"].is_number()) {
            if (!detail::ReadFloat(j["min"], lo) || !detail::ReadFloat(j["max"], hi)) return false;
            c = MinMaxCurve(lo, hi);
            return true;
        }
        AnimationCurve low, high;
        if (!f.Decode(j["min"], low, key) || !f.Decode(j["max"], high, key)) return false;
        c = MinMaxCurve(mult, std::move(low), std::move(high));
        return true;
    }
    return false;
}

}  // namespace platform
