/*
 * Describes a weather record's authored fields and switches on its nodes and effects, skipping
 * empty references. The sound manager is left out of the described fields because it is handed
 * over at run time through InitSound.
 */
#include "props/nature/weather_data.h"

#include "framework/audio/sfx_manager.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/core/node.h"

void WeatherData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_weatherID, m_skyColor, m_vibranceColor, m_weatherObjects, m_weatherParticles, m_tweenResetWeather,
                 m_tweenShowWeather);
}

void WeatherData::InitSound(SfxManager* manager) { m_sfxManager = manager; }

void WeatherData::PlayWeather() const {
    for (const auto& node : m_weatherObjects)
        if (platform::Node* n = node.Get()) n->SetActive(true);
    for (const auto& particle : m_weatherParticles)
        if (platform::ParticleSystem* p = particle.Get()) p->Play();
}
