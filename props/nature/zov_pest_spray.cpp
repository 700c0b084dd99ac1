/*
 * Kills a living pest when the spray is dragged over its place. The drag callback finds the pest
 * through the collision data, plays the particles and the sound, then calls Kill, which does the
 * rest.
 */
#include "props/nature/zov_pest_spray.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "play/engine/particles/zov_particle_color.h"
#include "props/nature/garden_trigger.h"
#include "props/nature/zov_pest.h"

QLLBY_REGISTER_COMPONENT(ZovPestSpray);

void ZovPestSpray::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particle, m_color);
}

void ZovPestSpray::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // The particle system and its tint component are both optional; without them the spray still
    // works, uncoloured or unseen.
    if (platform::ParticleSystem* particle = m_particle.Get())
        if (auto* tint = particle->node()->GetComponent<ZovParticleColor>())
            tint->ChangeColor(platform::Color(platform::Color32(m_color)));
}

void ZovPestSpray::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovPest* pest = garden::OnPlaceOwner<ZovPest>(colliderData);
    // Kill marks the pest dead at once, so further drag callbacks over the same falling pest don't
    // restart the effects.
    if (!pest || pest->IsDead()) return;
    if (platform::ParticleSystem* particle = m_particle.Get()) particle->Play();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kSpraySfx, true));
    pest->Kill();
}
