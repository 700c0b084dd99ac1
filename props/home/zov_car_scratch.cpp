/*
 * Fades a scratch away while cleaning is switched on, then marks it clean and announces it. Clean
 * and StopClean only flip a flag; UpdateComponent advances the timer while the flag is set, so
 * progress survives a pause. Reset brings back full opacity and a new timer.
 */
#include "props/home/zov_car_scratch.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovCarScratch);

void ZovCarScratch::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprite, m_initiateCollideTimer, m_sfxData);
}

void ZovCarScratch::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_timer.emplace(m_initiateCollideTimer);
}

void ZovCarScratch::Clean() {
    if (IsClean()) return;
    m_isCleaning = true;
}

void ZovCarScratch::Reset() {
    SetIsClean(false);
    home::SetAlpha(m_sprite.Get(), 1.0f);
    m_timer.emplace(m_initiateCollideTimer);
}

void ZovCarScratch::UpdateComponent(float dt) {
    if (!m_isCleaning || !m_timer) return;
    if (m_timer->UpdateTimer(dt)) {
        // The second advance doubles the speed, so the default 5 s timer is used up in about 2.5 s
        // of grinding.
        m_timer->UpdateTimer(dt);
        // Guards the division below against a zero duration.
        if (m_initiateCollideTimer > 0)
            home::SetAlpha(m_sprite.Get(), m_timer->GetDeltaTime() / m_initiateCollideTimer);
        return;
    }
    // With the timer gone, later updates return early until Reset makes a new one.
    m_timer.reset();
    m_isCleaning = false;
    // Marked clean before TellDoneClean, so a listener that asks IsClean gets the new state.
    SetIsClean(true);
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_sfxData);
    if (ZovGeneralParticlePool* pool = home::ParticlePool(GameController()); pool && Owner())
        pool->PlayParticle("Sparkle", Owner());
    TellDoneClean();
}
