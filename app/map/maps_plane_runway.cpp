/*
 * Runs a light along the runway by switching images named "Glow" plus a number. InitPlaneRunway
 * gathers the images of both groups, Play picks which go on and off for one step, and
 * UpdatePlaneRunway times the step, then raises the index and calls Play again. Images of the same
 * name in the two groups change together.
 */
#include "app/map/maps_plane_runway.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/image.h"

QLLBY_REGISTER_COMPONENT(MapsPlaneRunway);

void MapsPlaneRunway::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_backGroup, m_frontGroup, m_glowAnimSpeed, m_startGlowIndex);
}

void MapsPlaneRunway::InitPlaneRunway() {
    platform::Node* back = m_backGroup.Get();
    // Only the back group's direct children are counted, and this count decides where the index
    // wraps.
    m_totalGlow = back ? back->childCount() : 0;
    m_glowImages.clear();
    for (platform::Node* group : {back, m_frontGroup.Get()})
        if (group)
            for (platform::Image* image : group->GetComponentsInChildren<platform::Image>(true))
                m_glowImages.emplace_back(image);
    Play();
}

std::vector<platform::Ref<platform::Image>> MapsPlaneRunway::Named(const std::string& name) const {
    std::vector<platform::Ref<platform::Image>> out;
    for (const auto& ref : m_glowImages)
        if (platform::Image* image = ref.Get(); image && image->node()->name() == name) out.push_back(ref);
    return out;
}

void MapsPlaneRunway::Play() {
    if (m_totalGlow < m_startGlowIndex) m_startGlowIndex = 0;
    m_imageToFadeIn = Named("Glow" + std::to_string(m_startGlowIndex));
    // The light before the current one goes out: at index 2 that is "Glow1". At index 0 it wraps
    // to the last, so a count of 6 gives "Glow5".
    m_imageToFadeOut = Named("Glow" + std::to_string((m_startGlowIndex == 0 ? m_totalGlow : m_startGlowIndex) - 1));
    m_fade = 0.0f;
}

void MapsPlaneRunway::Step(float value) {
    auto setAlpha = [](const std::vector<platform::Ref<platform::Image>>& images, float alpha) {
        for (const auto& ref : images)
            if (platform::Image* image = ref.Get()) {
                platform::Color c = image->color();
                c.a = alpha;
                image->SetColor(c);
            }
    };
    setAlpha(m_imageToFadeOut, 0.0f);
    // The 0-255 value is clamped to 1, so a light is fully on early in its step.
    setAlpha(m_imageToFadeIn, std::min(value, 1.0f));
}

void MapsPlaneRunway::UpdatePlaneRunway(float dt) {
    if (!m_fade) return;
    *m_fade += dt;
    // Despite its name, m_glowAnimSpeed is the length of a step: a larger value makes the light
    // run slower. At zero or less, each update completes a step.
    const float t = m_glowAnimSpeed > 0 ? std::clamp(*m_fade / m_glowAnimSpeed, 0.0f, 1.0f) : 1.0f;
    Step(255.0f * t);
    if (t < 1.0f) return;
    ++m_startGlowIndex;
    Play();
}
