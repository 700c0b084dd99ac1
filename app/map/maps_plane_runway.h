#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace platform {
class Image;
}

// The runway's lights, which run along one after the other: the light of the current step fades
// in while the one before it goes out.
class MapsPlaneRunway : public platform::Behaviour {
    QLLBY_COMPONENT(MapsPlaneRunway)

public:
    void Describe(platform::Fields& f) override;

    void InitPlaneRunway();
    void UpdatePlaneRunway(float dt);
    void Play();

    int StartGlowIndex() const { return m_startGlowIndex; }
    int TotalGlow() const { return m_totalGlow; }

    platform::Ref<platform::Node> m_backGroup;
    platform::Ref<platform::Node> m_frontGroup;
    float m_glowAnimSpeed = 0.2f;
    int m_startGlowIndex = 0;

private:
    std::vector<platform::Ref<platform::Image>> Named(const std::string& name) const;
    void Step(float value);

    std::vector<platform::Ref<platform::Image>> m_glowImages;
    std::vector<platform::Ref<platform::Image>> m_imageToFadeIn;
    std::vector<platform::Ref<platform::Image>> m_imageToFadeOut;
    int m_totalGlow = 0;
    // Seconds into the current step; none before the first Play.
    std::optional<float> m_fade;
};
