/*
 * Keeps an effect's trigger colliders in step with the areas it passes over. Enter adds at once,
 * while Leave just queues an area for OnStopped to remove, so the queue holds areas that are left
 * but still active.
 */
#include "props/nature/particle_trigger_set.h"

#include <algorithm>

#include "platform/particles/particle_system.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/particles/zov_particle_stopper.h"

void ParticleTriggerSet::Init(platform::ParticleSystem* effect, platform::Object* owner) {
    m_effect = effect;
    m_obosolateCollider.clear();
    auto* stopper = effect ? effect->node()->GetComponent<ZovParticleStopper>() : nullptr;
    // Without a stopper nothing is subscribed, and queued areas stay on the effect until a caller
    // runs OnStopped itself.
    if (!stopper) return;
    // The set lives in its owner, so the owner's being alive says the set is.
    const platform::Ref<platform::Object> alive(owner);
    stopper->OnStopTrigger.push_back([this, alive](platform::Node*) {
        if (alive) OnStopped();
    });
}

void ParticleTriggerSet::Enter(platform::Collider2D* area) {
    if (!area) return;
    const auto it = std::find_if(m_obosolateCollider.begin(), m_obosolateCollider.end(),
                                 [&](const auto& c) { return c.Get() == area; });
    // Coming back before the effect stops cancels the pending removal; the collider was never
    // taken off, so adding it again would be wrong.
    if (it != m_obosolateCollider.end()) {
        m_obosolateCollider.erase(it);
        return;
    }
    if (platform::ParticleSystem* effect = m_effect.Get()) effect->trigger().AddCollider(area);
}

void ParticleTriggerSet::Leave(platform::Collider2D* area) {
    if (!area) return;
    // Leaving twice queues an area once, so a single Enter is enough to cancel it.
    if (std::none_of(m_obosolateCollider.begin(), m_obosolateCollider.end(), [&](const auto& c) { return c.Get() == area; }))
        m_obosolateCollider.emplace_back(area);
}

void ParticleTriggerSet::OnStopped() {
    platform::ParticleSystem* effect = m_effect.Get();
    for (const auto& area : m_obosolateCollider)
        if (effect && area) effect->trigger().RemoveCollider(area.Get());
    m_obosolateCollider.clear();
}
