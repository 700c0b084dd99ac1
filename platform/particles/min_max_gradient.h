#pragma once
#include "platform/core/color.h"
#include "platform/core/gradient.h"
#include "platform/data/fields.h"

namespace platform {

enum class ParticleSystemGradientMode { Color, TwoColors, Gradient, TwoGradients, RandomColor };

// A particle colour setting: one colour, a random pick between two, a gradient (over the system's
// duration for start colours, over the particle's life elsewhere), a random blend of two
// gradients, or a random point of one gradient.
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white();
    Color colorMax = Color::white();  // the colour of Color mode
    Gradient gradientMin;
    Gradient gradientMax;  // the gradient of Gradient and RandomColor modes

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMin(c), colorMax(c) {}  // NOLINT: reads like a colour
    MinMaxGradient(const Color& min, const Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(const Gradient& g) : mode(ParticleSystemGradientMode::Gradient), gradientMax(g) {}  // NOLINT
    MinMaxGradient(const Gradient& min, const Gradient& max)
        : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(min), gradientMax(max) {}

    Color color() const { return colorMax; }
    const Gradient& gradient() const { return gradientMax; }
    // `time` in [0, 1] along the gradients; `lerp` in [0, 1] is the random pick.
    Color Evaluate(float time, float lerp = 1) const;

    friend bool operator==(const MinMaxGradient& a, const MinMaxGradient& b);
};

// Authored as a colour ("#FF8800" or [r, g, b, a]), {"min": colour, "max": colour},
// {"gradient": gradient}, {"min": gradient, "max": gradient} or {"random": gradient}.
template <>
struct FieldCodec<MinMaxGradient> {
    static void Encode(Fields& f, const MinMaxGradient& g, Json& out);
    static bool Decode(Fields& f, const Json& j, MinMaxGradient& g, std::string_view key);
};

}  // namespace platform
