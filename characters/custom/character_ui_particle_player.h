#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/particles/particle_system.h"

class CharacterUISelectionGroup;

// The sparkles around the active character of the selection list.
class CharacterUIParticlePlayer : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterUIParticlePlayer)

public:
    void Describe(platform::Fields&) override {}
    void InitCharacterUIParticlePlayer(CharacterUISelectionGroup* group);
    void Play();
    void Stop();
    // Moves the sparkles onto the node and starts them again there.
    void ChangeSelection(platform::Node* target);

private:
    std::vector<platform::Ref<platform::ParticleSystem>> m_particles;
};
