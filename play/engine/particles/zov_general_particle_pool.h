/*
 * Declares the pool that turns effect templates into playing copies. The PlayParticle calls manage
 * a copy from start to removal, whereas CreateParticle only places one: its caller has to start it
 * and pass it to SetStopTrigger if it should vanish by itself.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "play/engine/controllers/i_particle_pool.h"
#include "play/engine/particles/particle_data.h"

class SfxManager;
class ZovGameController;
class ZovObject;

// The scene's particle effect templates by id: plays copies at objects or points, with their
// sounds, and destroys each copy when its effect stops.
class ZovGeneralParticlePool : public platform::Behaviour, public IParticlePool {
    QLLBY_COMPONENT(ZovGeneralParticlePool)

public:
    void Describe(platform::Fields& f) override;
    // Call before playing; it sets both private references.
    void InitParticle(ISceneStarter* sceneStarter, ZovGameController* gameController) override;

    // The copy's effect, or null for an unknown id.
    platform::ParticleSystem* CreateParticle(const std::string& id, platform::Vector2 position, platform::Node* parent,
                                             int siblingIndex);
    // Places the effect beside the target, under the same parent, and fits it to the target's
    // measured size if the template supports resizing.
    platform::ParticleSystem* PlayParticle(const std::string& id, ZovObject* target, bool playSfx = true,
                                           int siblingIndex = -1);
    // The position is local to the parent.
    platform::ParticleSystem* PlayParticle(const std::string& id, platform::Vector2 position, platform::Node* parent,
                                           bool playSfx = true);
    platform::ParticleSystem* PlayParticle(const std::string& id, platform::Vector2 position, platform::Color color,
                                           platform::Node* parent, bool playSfx = true);
    platform::ParticleSystem* PlayParticle(const std::string& id, platform::Color color, ZovObject* target);
    // Works on the id alone, so a sound can be played without an effect.
    void PlaySfx(const std::string& id);
    void SetStopTrigger(platform::ParticleSystem* particle);
    void DestroyParticle(platform::Node* node);

    // Filled from data through Describe. Ids should differ by more than letter case.
    std::vector<ParticleData> m_availableParticles;

private:
    // Either reference may be empty, so each use checks it first.
    platform::Ref<ZovGameController> m_controller;
    platform::Ref<SfxManager> m_sfxManager;
};
