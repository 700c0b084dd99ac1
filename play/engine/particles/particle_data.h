#pragma once
#include <string>

#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"

// One effect template of the particle pool, found by its id.
struct ParticleData {
    std::string m_id;
    platform::Ref<platform::ParticleSystem> m_particle;

    void Describe(platform::Fields& f) {
        f.Field("m_id", m_id);
        f.Field("m_particle", m_particle);
    }
};
