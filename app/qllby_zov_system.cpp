#include "app/qllby_zov_system.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/persistence/zov_persister.h"

QLLBY_REGISTER_COMPONENT(QllbyZovSystem);

void QllbyZovSystem::Describe(platform::Fields& f) {
    ZovSystem::Describe(f);
    f.Field("m_adsOn", m_adsOn);
    f.Field("m_interstitialAdsFrequency", m_interstitialAdsFrequency);
}

void QllbyZovSystem::StartSystem(RuvoEngine* engine) {
    m_persisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    m_zovPersister = m_persisters ? m_persisters->GetPersister<ZovPersister>() : nullptr;
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    m_bgmManager = audio ? audio->GetManager<BgmManager>() : nullptr;
    m_sfxManager = audio ? audio->GetManager<SfxManager>() : nullptr;
    // A build without one of these is misconfigured; play goes on with the default volumes.
    if (!m_zovPersister || !m_bgmManager || !m_sfxManager) {
        platform::Log::Error("QllbyZovSystem: app persister or audio managers missing; saved volumes not applied");
        return;
    }
    m_bgmManager->SetVolume(m_zovPersister->BGMVolume());
    m_sfxManager->SetVolume(m_zovPersister->SoundVolume());
}

void QllbyZovSystem::OnChangeScene(int index) {
    m_prevSceneIndex = m_currentSceneIndex;
    m_currentSceneIndex = index;
    if (BgmManager* bgm = m_bgmManager.Get())
        bgm->ChangeBGM(index, m_zovPersister ? m_zovPersister->GameSceneName : std::string());
}

bool QllbyZovSystem::IsSoundOn() const { return m_sfxManager && m_sfxManager->Volume() > 0; }

void QllbyZovSystem::SetIsSoundOn(bool on) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->SetVolume(on ? 1.0f : 0.0f);
}

bool QllbyZovSystem::IsBGMOn() const { return m_bgmManager && m_bgmManager->Volume() > 0; }

void QllbyZovSystem::SetIsBGMOn(bool on) {
    if (BgmManager* bgm = m_bgmManager.Get()) bgm->SetVolume(on ? 1.0f : 0.0f);
}
