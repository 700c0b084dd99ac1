/*
 * Hands the particle system's stop notification on to the registered callbacks, passing this
 * component's node.
 */
#include "play/engine/particles/zov_particle_stopper.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovParticleStopper);

void ZovParticleStopper::OnParticleSystemStopped() {
    // Looping over a copy lets a callback add or remove triggers without invalidating the
    // iteration.
    const auto actions = OnStopTrigger;
    for (const auto& action : actions)
        if (action) action(node());
}
