/*
 * Builds an opaque two-colour gradient around a paint colour and sets it as the start colour of a
 * particle system and its sub-emitters.
 */
#include "props/general/spray_shade.h"

#include "platform/particles/particle_system.h"

platform::Gradient SprayShade::Of(const platform::Color& c) {
    // Each channel moves a fifth of the way to 0 or to 1: 0.5 gives 0.4 and 0.6, and a channel
    // within 0 to 1 stays there.
    const platform::Color dark{c.r - c.r * kShade, c.g - c.g * kShade, c.b - c.b * kShade, 1};
    const platform::Color light{c.r + (1 - c.r) * kShade, c.g + (1 - c.g) * kShade, c.b + (1 - c.b) * kShade, 1};
    return platform::Gradient({{dark, 0}, {light, 1}}, {{1, 0}, {1, 1}});
}

void SprayShade::Tint(platform::ParticleSystem* puff, const platform::Color& paint) {
    if (!puff) return;
    const platform::MinMaxGradient start(Of(paint));
    puff->main().startColor = start;
    for (int i = 0; i < puff->subEmitters().subEmittersCount(); ++i)
        if (platform::ParticleSystem* sub = puff->subEmitters().GetSubEmitterSystem(i)) sub->main().startColor = start;
}
