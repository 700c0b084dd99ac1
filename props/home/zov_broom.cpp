/*
 * Cleans dirt while the broom is dragged across it. Starting a drag turns on the sound and
 * particle, ending it turns both off, and the drag events in between pass each touched dirt place
 * on to its owner's Clean.
 */
#include "props/home/zov_broom.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"
#include "props/home/zov_dirt.h"

QLLBY_REGISTER_COMPONENT(ZovBroom);

void ZovBroom::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particle);
}

void ZovBroom::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Puts the particle in its idle state until the first drag.
    SetParticleActive(false, false);
}

// The sound flag is ignored here, since the drag methods handle the sound themselves.
void ZovBroom::SetParticleActive(bool statement, bool) { home::SetPlaying(m_particle.Get(), statement); }

void ZovBroom::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    if (!home::PartName(place).starts_with(ZovDirt::kPlacePrefix)) return;
    if (auto* dirt = home::ComponentOf<ZovDirt>(home::OwnerOf(place))) dirt->Clean();
}

void ZovBroom::OnStartDrag() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kSfx, -1));
    SetParticleActive(true, false);
}

void ZovBroom::OnEndDrag() {
    // Stops the sound by the name it was started with, so both calls must keep using kSfx.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kSfx, nullptr, false, 0);
    SetParticleActive(false, false);
}
