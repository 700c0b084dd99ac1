/*
 * Stops the sounds in the effects manager's source list when a matching event arrives.
 * StopAllSound passes over the clip that is the current music and, when m_isFiltered is set, the
 * clips named in m_filteredSounds. Both managers are looked up in InitComponent; without the
 * effects manager nothing is stopped.
 */
#include "props/general/zov_stop_all_sfx.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/c_sound.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovStopAllSfx);

void ZovStopAllSfx::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_onStopAllSfx, m_isFiltered, m_filteredSounds);
}

void ZovStopAllSfx::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_bgmManager = FindManager<BgmManager>(sceneStarter);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

bool ZovStopAllSfx::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !m_onStopAllSfx.Matches(ev, scope, false)) return false;
    // The event counts as handled even if no sound was there to stop.
    StopAllSound();
    return true;
}

void ZovStopAllSfx::StopAllSound() {
    SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    const BgmManager* bgm = m_bgmManager.Get();
    // Stays empty without a music manager, and the test below then spares no clip as music.
    const std::string music = bgm ? bgm->CurrentBGM() : std::string();
    // Positioned sounds live in groups of their own and are left alone.
    for (const auto& ref : std::vector(sfx->sources())) {
        CSound* sound = ref.Get();
        if (!sound) continue;
        const std::string clip = sound->GetAudioName();
        // Music is told apart by clip name alone, so an effect playing the same clip is spared
        // too.
        if (!music.empty() && clip == music) continue;
        if (m_isFiltered && std::find(m_filteredSounds.begin(), m_filteredSounds.end(), clip) != m_filteredSounds.end())
            continue;
        // The loop walks a copy of the source list, so a stop that changes the list cannot upset
        // it.
        sound->StopSoundImmediate();
    }
}
