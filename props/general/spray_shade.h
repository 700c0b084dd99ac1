#pragma once
#include "platform/core/color.h"
#include "platform/core/gradient.h"

namespace platform {
class ParticleSystem;
}

// The colour of a paint puff: from a little darker to a little lighter than the paint, opaque.
class SprayShade {
public:
    static constexpr float kShade = 0.2f;

    static platform::Gradient Of(const platform::Color& paint);
    // The puff and each of its sub-emitters start in the paint's shade.
    static void Tint(platform::ParticleSystem* puff, const platform::Color& paint);
};
