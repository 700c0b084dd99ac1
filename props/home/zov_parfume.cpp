/*
 * Couples a particle effect and a sound to dragging: both start with the drag and stop when it
 * ends. The particles get their colour once, during InitComponent.
 */
#include "props/home/zov_parfume.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_data.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/particles/zov_particle_color.h"

QLLBY_REGISTER_COMPONENT(ZovParfume);

void ZovParfume::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particle, m_color);
}

void ZovParfume::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Particles without a ZovParticleColor keep their own colour. Changing m_color later does not
    // recolour them until InitComponent runs again.
    if (platform::ParticleSystem* particle = m_particle.Get())
        if (auto* tint = particle->node()->GetComponent<ZovParticleColor>()) tint->ChangeColor(m_color);
}

void ZovParfume::OnStartDrag() {
    if (platform::ParticleSystem* particle = m_particle.Get()) particle->Play();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kSpraySfx, true));
}

void ZovParfume::OnEndDrag() {
    // The sound is stopped by name, so this has to be the name OnStartDrag played.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kSpraySfx);
    if (platform::ParticleSystem* particle = m_particle.Get()) particle->Stop();
}
