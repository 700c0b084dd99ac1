/*
 * Picks a particle colour from fixed colours or gradients and converts the setting to and from
 * JSON. As no mode is written out, Decode infers it from the keys and value types that Encode
 * chose, so both sides must agree on them.
 */
#include "platform/particles/min_max_gradient.h"

#include <nlohmann/json.hpp>

namespace platform {

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color:
            return colorMax;
        case ParticleSystemGradientMode::TwoColors:
            return Color::Lerp(colorMin, colorMax, lerp);
        case ParticleSystemGradientMode::Gradient:
            return gradientMax.Evaluate(time);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
        case ParticleSystemGradientMode::RandomColor:
            // The random pick is the position in the gradient and time is ignored: a lerp of 0.25
            // samples the gradient at 0.25 for as long as the caller passes the same pick.
            return gradientMax.Evaluate(lerp);
    }
    return Color::white();
}

bool operator==(const MinMaxGradient& a, const MinMaxGradient& b) {
    return a.mode == b.mode && a.colorMin == b.colorMin && a.colorMax == b.colorMax && a.gradientMin == b.gradientMin &&
           a.gradientMax == b.gradientMax;
}

namespace {
Json EncodeValue(Fields& f, const MinMaxGradient& g) {
    switch (g.mode) {
        case ParticleSystemGradientMode::Color:
            return f.Encode(g.colorMax);
        case ParticleSystemGradientMode::TwoColors:
            return Json{{"min", f.Encode(g.colorMin)}, {"max", f.Encode(g.colorMax)}};
        case ParticleSystemGradientMode::Gradient:
            return Json{{"gradient", f.Encode(g.gradientMax)}};
        case ParticleSystemGradientMode::TwoGradients:
            return Json{{"min", f.Encode(g.gradientMin)}, {"max", f.Encode(g.gradientMax)}};
        case ParticleSystemGradientMode::RandomColor:
            // Uses the same field as Gradient mode; only the key "random" keeps the two apart on
            // reading.
            return Json{{"random", f.Encode(g.gradientMax)}};
    }
    return nullptr;
}
}  // namespace

void FieldCodec<MinMaxGradient>::Encode(Fields& f, const MinMaxGradient& g, Json& out) { out = EncodeValue(f, g); }

bool FieldCodec<MinMaxGradient>::Decode(Fields& f, const Json& j, MinMaxGradient& g, std::string_view key) {
    Color c;
    // Anything that is not an object can only be a single colour.
    if (!j.is_object()) {
        if (!f.Decode(j, c, key)) return false;
        g = MinMaxGradient(c);
        return true;
    }
    Gradient grad, grad2;
    if (auto it = j.find("gradient"); it != j.end()) {
        if (!f.Decode(*it, grad, key)) return false;
        g = MinMaxGradient(grad);
        return true;
    }
    if (auto it = j.find("random"); it != j.end()) {
        if (!f.Decode(*it, grad, key)) return false;
        g = MinMaxGradient(grad);
        // The constructor sets Gradient mode, so the mode has to be changed after the assignment.
        g.mode = ParticleSystemGradientMode::RandomColor;
        return true;
    }
    if (j.contains("min") && j.contains("max")) {
        Color c2;
        // Two colours and two gradients share these keys. An object under "min" skips the colour
        // attempt, and a failed colour attempt falls through to gradients. The target is assigned
        // only when both ends decode, so a failure leaves it unchanged.
        if (!j["min"].is_object() && f.Decode(j["min"], c, key) && f.Decode(j["max"], c2, key)) {
            g = MinMaxGradient(c, c2);
            return true;
        }
        if (f.Decode(j["min"], grad, key) && f.Decode(j["max"], grad2, key)) {
            g = MinMaxGradient(grad, grad2);
            return true;
        }
    }
    return false;
}

}  // namespace platform
