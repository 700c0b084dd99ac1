#pragma once
#include "platform/core/behaviour.h"
#include "platform/particles/particle_system.h"

class ZovSurfacePart;

// The wave effect at an object's water line; its splash takes the water's colour.
class ZovWave : public platform::Behaviour {
    QLLBY_COMPONENT(ZovWave)

public:
    void Describe(platform::Fields& f) override;

    // No splash at scene start (`ignoreParticle`).
    void InitWave(ZovSurfacePart* surface, bool ignoreParticle);

    platform::Ref<platform::ParticleSystem> m_particleSplash;
    static constexpr float m_brightnessFactor = 2.5f;
};
