/*
 * Sets an effect's start colour from a colour, a text, a list or a gradient. Text is parsed into
 * one colour or a list, a list becomes a gradient, and the one-colour and gradient overloads do
 * the actual write through System().
 */
#include "play/engine/particles/zov_particle_color.h"

#include "platform/core/text_format.h"
#include "platform/data/component_registry.h"

using platform::Color;

QLLBY_REGISTER_COMPONENT(ZovParticleColor);

// Looked up on first use and kept, so no setup call is needed; after a failed lookup the next call
// tries again.
platform::ParticleSystem* ZovParticleColor::System() {
    if (!m_particleSystem && node()) m_particleSystem = node()->GetComponent<platform::ParticleSystem>();
    return m_particleSystem.Get();
}

void ZovParticleColor::ChangeColor(Color color) {
    if (platform::ParticleSystem* ps = System()) ps->main().startColor = color;
}

void ZovParticleColor::ChangeColor(std::string_view colorCode) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = colorCode.find(',', start);
        // The last piece has no comma after it and runs to the end of the text. "red,blue" gives
        // "red" and "blue".
        pieces.push_back(colorCode.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (pieces.size() > 1) {
        std::vector<Color> colors;
        for (std::string_view p : pieces) {
            Color c;
            if (platform::TextFormat::TryParseHtmlColor(p, c)) colors.push_back(c);
        }
        // The list overload sorts out what is left after parsing: nothing changes for no colours,
        // and a single one becomes a plain colour.
        ChangeColor(colors);
        return;
    }
    Color c;
    if (platform::TextFormat::TryParseHtmlColor(colorCode, c)) ChangeColor(c);
}

void ZovParticleColor::ChangeColor(const std::vector<Color>& colors) {
    if (colors.empty()) return;
    // Handled apart because the spacing below would divide by zero for a single colour.
    if (colors.size() == 1) {
        ChangeColor(colors[0]);
        return;
    }
    std::vector<platform::GradientColorKey> keys;
    std::vector<platform::GradientAlphaKey> alphas;
    const float last = static_cast<float>(colors.size() - 1);
    for (size_t i = 0; i < colors.size(); ++i) {
        // Three colours land at 0, 0.5 and 1.
        const float t = static_cast<float>(i) / last;
        keys.push_back({colors[i], t});
        // Each key is fully opaque, whatever alpha the colour itself carries.
        alphas.push_back({1.0f, t});
    }
    ChangeColor(platform::Gradient(std::move(keys), std::move(alphas)));
}

void ZovParticleColor::ChangeColor(const platform::Gradient& gradient) {
    if (platform::ParticleSystem* ps = System()) ps->main().startColor = gradient;
}
