#include "app/scene_transition_manager.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/app.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(SceneTransitionManager);

void SceneTransitionManager::StartSystem(RuvoEngine* gameEngine) { m_engine = gameEngine; }

void SceneTransitionManager::ToScene(const std::string& toScene) {
    m_targetScene = toScene;
    m_isTransitioning = true;
    RuvoEngine* engine = m_engine.Get();
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    if (BgmManager* bgm = audio ? audio->GetManager<BgmManager>() : nullptr) bgm->Stop(1);
    StartRoutine(Transition(toScene));
}

platform::Routine SceneTransitionManager::Transition(std::string toScene) {
    co_await platform::WaitSeconds{kSfxFadeDelay};
    RuvoEngine* engine = m_engine.Get();
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    if (SfxManager* sfx = audio ? audio->GetManager<SfxManager>() : nullptr) sfx->StopAllAudioFade();
    if (platform::App* app = platform::App::Current()) app->scenes().LoadScene(toScene);
}

void SceneTransitionManager::OnSceneReady() { m_isTransitioning = false; }
