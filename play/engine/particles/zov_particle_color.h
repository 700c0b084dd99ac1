#pragma once
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/gradient.h"
#include "platform/particles/particle_system.h"

// On a particle template: tints the effect's start colour.
class ZovParticleColor : public platform::Behaviour {
    QLLBY_COMPONENT(ZovParticleColor)

public:
    void Describe(platform::Fields&) override {}

    void ChangeColor(platform::Color color);
    // "#rrggbb", "#rrggbbaa" or a colour name; several separated by "," make a gradient.
    // Pieces that do not parse are skipped; a text that does not parse changes nothing.
    void ChangeColor(std::string_view colorCode);
    // Two or more colours spread evenly over a gradient.
    void ChangeColor(const std::vector<platform::Color>& colors);
    void ChangeColor(const platform::Gradient& gradient);

private:
    platform::ParticleSystem* System();

    platform::Ref<platform::ParticleSystem> m_particleSystem;
};
