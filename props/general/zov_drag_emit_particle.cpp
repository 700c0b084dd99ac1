/*
 * Starts and stops a particle system with a drag, along with a looping sound where the tool has
 * one. Both drag handlers return at once when no particle is set. Both ask DragSound for the clip,
 * so the sound is stopped by the same name it was started with, as long as the node keeps its name
 * during the drag.
 */
#include "props/general/zov_drag_emit_particle.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovDragEmitParticle);

void ZovDragEmitParticle::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particleToEmit);
}

void ZovDragEmitParticle::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

// The node name is compared in lower case, so "HairParticle" becomes "hairparticle" and gives
// "comb". A name that matches neither test gives an empty clip, which both handlers take as
// silence.
std::string ZovDragEmitParticle::DragSound() const {
    const platform::ParticleSystem* particle = m_particleToEmit.Get();
    if (!particle) return "";
    const std::string name = UnicodeText::ToLowerAscii(particle->node()->name());
    if (name == "hairparticle") return "comb";
    if (name == "dryerparticle") return "hair_dryer";
    return "";
}

void ZovDragEmitParticle::OnStartDrag() {
    platform::ParticleSystem* particle = m_particleToEmit.Get();
    if (!particle) return;
    particle->Play();
    const std::string clip = DragSound();
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !clip.empty()) sfx->PlaySound(clip, nullptr, -1);
}

void ZovDragEmitParticle::OnEndDrag() {
    platform::ParticleSystem* particle = m_particleToEmit.Get();
    if (!particle) return;
    const std::string clip = DragSound();
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !clip.empty()) sfx->StopAudioByName(clip);
    particle->Stop();
}
