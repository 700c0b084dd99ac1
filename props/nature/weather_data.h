#pragma once
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"

namespace platform {
class Fields;
class Node;
class ParticleSystem;
}  // namespace platform
class SfxManager;

// One authored weather: the sky and vibrance colours it gives and the nodes and effects it shows.
struct WeatherData {
    std::string m_weatherID;
    platform::Color m_skyColor = platform::Color::white();
    platform::Color m_vibranceColor = platform::Color::white();
    std::vector<platform::Ref<platform::Node>> m_weatherObjects;
    std::vector<platform::Ref<platform::ParticleSystem>> m_weatherParticles;
    std::string m_tweenResetWeather;
    std::string m_tweenShowWeather;
    platform::Ref<SfxManager> m_sfxManager;

    void Describe(platform::Fields& f);
    void InitSound(SfxManager* manager);
    // Shows this weather's nodes and plays its effects.
    void PlayWeather() const;
};
