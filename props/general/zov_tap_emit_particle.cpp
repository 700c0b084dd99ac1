/*
 * Plays a sound and a set of particle effects when one of the listed areas is tapped. OnTap sets
 * m_isBusy, and while it is set further taps are ignored. UpdateComponent watches the first effect
 * and, once that has died out, clears the flag and stops the sound. Starting and stopping both use
 * SfxTag and SfxSource, so the stop names the same sound. Derived classes can add steps through
 * AfterMainSound and AfterParticles.
 */
#include "props/general/zov_tap_emit_particle.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTapEmitParticle);

void ZovTapEmitParticle::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapAreas, m_particlesToEmit, m_particleSfx, m_usingSfxTrans);
}

void ZovTapEmitParticle::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // The first entry decides: if it is null, taps are refused even when later entries are set.
    if (m_particlesToEmit.empty() || !m_particlesToEmit.front())
        platform::Log::Warning("ZovTapEmitParticle on ", SfxTag(), ": no particle effect to play; taps do nothing");
}

std::string ZovTapEmitParticle::SfxTag() const {
    const ZovObject* owner = Owner();
    if (!owner) return node()->name();
    // An object without an id falls back to its node's name, so the tag does not become an empty
    // id.
    return owner->ObjectId.empty() ? owner->node()->name() : owner->ObjectId;
}

platform::Node* ZovTapEmitParticle::SfxSource() const {
    if (!m_usingSfxTrans) return nullptr;
    ZovObject* owner = Owner();
    return owner ? owner->node() : node();
}

void ZovTapEmitParticle::OnTap(platform::Collider2D* pressedCol2D) {
    // The first effect is required because its life decides how long the prop stays busy.
    if (m_isBusy || !pressedCol2D || m_particlesToEmit.empty() || !m_particlesToEmit.front()) return;
    const bool mine = std::any_of(m_tapAreas.begin(), m_tapAreas.end(), [&](const platform::Ref<ZovTapArea>& area) {
        // A tap counts only if it hit the collider of a listed area; null areas are passed over.
        return area && area->Collider2D() == pressedCol2D;
    });
    if (!mine) return;
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        // A copy, so the tag is set without changing the described m_particleSfx.
        SfxData main = m_particleSfx;
        main.m_tag = SfxTag();
        sfx->PlaySound(main, SfxSource());
    }
    // Called even without a sound manager, and before the particles start.
    AfterMainSound();
    for (const platform::Ref<platform::ParticleSystem>& particle : m_particlesToEmit)
        if (platform::ParticleSystem* p = particle.Get()) p->Play();
    AfterParticles();
}

void ZovTapEmitParticle::UpdateComponent(float) {
    if (!m_isBusy) return;
    platform::ParticleSystem* first = m_particlesToEmit.empty() ? nullptr : m_particlesToEmit.front().Get();
    // Later effects are not watched, so one that outlasts the first does not delay the next tap.
    // If the first effect is gone, the busy state ends here as well.
    if (first && first->IsAlive(true)) return;
    m_isBusy = false;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByTag(SfxTag(), SfxSource());
}
