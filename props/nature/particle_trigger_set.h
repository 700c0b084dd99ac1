#pragma once
#include <vector>

#include "platform/core/object.h"

namespace platform {
class Collider2D;
class ParticleSystem;
}  // namespace platform

// The drop areas a pouring effect's particles may reach: an area entered is added to the
// effect's trigger colliders at once, an area left stays until the effect next stops, so that
// the particles already falling still land in it.
class ParticleTriggerSet {
public:
    // Hears the effect stop through its particle stopper, when it has one; owner is the
    // component whose life bounds the subscription.
    void Init(platform::ParticleSystem* effect, platform::Object* owner);
    void Enter(platform::Collider2D* area);
    void Leave(platform::Collider2D* area);
    void OnStopped();

    const std::vector<platform::Ref<platform::Collider2D>>& Obsolete() const { return m_obosolateCollider; }

private:
    platform::Ref<platform::ParticleSystem> m_effect;
    std::vector<platform::Ref<platform::Collider2D>> m_obosolateCollider;
};
