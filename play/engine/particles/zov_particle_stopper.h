#pragma once
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"

// On a particle copy: hears its effect stop and passes its node on.
class ZovParticleStopper : public platform::Behaviour {
    QLLBY_COMPONENT(ZovParticleStopper)

public:
    void Describe(platform::Fields&) override {}
    void OnParticleSystemStopped() override;

    std::vector<std::function<void(platform::Node*)>> OnStopTrigger;
};
