/*
 * Collects the particle systems below its node and starts, stops or moves them together.
 * InitCharacterUIParticlePlayer fills the list that Play and Stop walk, so before it they do
 * nothing.
 */
#include "characters/custom/character_ui_particle_player.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(CharacterUIParticlePlayer);

void CharacterUIParticlePlayer::InitCharacterUIParticlePlayer(CharacterUISelectionGroup*) {
    m_particles.clear();
    if (node())
        for (platform::ParticleSystem* p : node()->GetComponentsInChildren<platform::ParticleSystem>(true))
            m_particles.emplace_back(p);
}

void CharacterUIParticlePlayer::Play() {
    for (auto& r : m_particles)
        if (platform::ParticleSystem* p = r.Get()) {
            p->node()->SetActive(true);
            p->Play();
        }
}

void CharacterUIParticlePlayer::Stop() {
    for (auto& r : m_particles)
        if (platform::ParticleSystem* p = r.Get()) {
            p->node()->SetActive(true);
            p->Stop();
        }
}

void CharacterUIParticlePlayer::ChangeSelection(platform::Node* target) {
    if (!target || !node()) return;
    Stop();
    // The node moves between Stop and Play. Zeroing the position and resetting the scale puts the
    // sparkles at the target's origin at its own scale.
    node()->SetParent(target, false);
    node()->SetLocalPosition(platform::Vector3{0, 0, 0});
    node()->SetLocalScale(platform::Vector3{1, 1, 1});
    Play();
}
