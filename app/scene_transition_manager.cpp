#include "app/scene_transition_manager.h"

#include <algorithm>

#include "app/i_game_data_version_check.h"
#include "app/i_scene_transition_view.h"
#include "app/zov_system.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/device/clock.h"

QLLBY_REGISTER_COMPONENT(SceneTransitionManager);

void SceneTransitionManager::SetView(ISceneTransitionView* view) { m_view = view; }

void SceneTransitionManager::SetVersionChecker(IGameDataVersionCheck* checker) { m_versionChecker = checker; }

void SceneTransitionManager::InitSystem() {
    if (IGameDataVersionCheck* checker = m_versionChecker.Get()) checker->Init();
    m_nextScene.clear();
}

void SceneTransitionManager::StartSystem(RuvoEngine* gameEngine) {
    m_engine = gameEngine;
    if (IGameDataVersionCheck* checker = m_versionChecker.Get()) checker->StartSystem(gameEngine);
    AudioSystem* audio = gameEngine ? gameEngine->GetSystem<AudioSystem>() : nullptr;
    m_bgmManager = audio ? audio->GetManager<BgmManager>() : nullptr;
    m_sfxManager = audio ? audio->GetManager<SfxManager>() : nullptr;
    m_system = gameEngine ? gameEngine->GetSystem<ZovSystem>() : nullptr;
}

void SceneTransitionManager::UpdateSystem(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        HideCover();
    }
    if (ISceneTransitionView* view = m_view.Get()) view->UpdateView(dt);
}

int SceneTransitionManager::GetSceneIndex(const std::string& name) const {
    platform::App* app = platform::App::Current();
    return app ? app->scenes().GetSceneIndex(name) : -1;
}

void SceneTransitionManager::ToScene(const std::string& toScene) {
    platform::App* app = platform::App::Current();
    if (ZovSystem* system = m_system.Get())
        system->OnSceneTransition(app ? app->scenes().activeSceneIndex() : -1, GetSceneIndex(toScene));
    m_nextScene = toScene;
    if (BgmManager* bgm = m_bgmManager.Get()) bgm->Stop(1);
    StartRoutine(FadeSfxLater());
    if (ISceneTransitionView* view = m_view.Get())
        view->Show(*this);
    else
        OnShowDone();
}

platform::Routine SceneTransitionManager::FadeSfxLater() {
    co_await platform::WaitSeconds{kSfxFadeDelay};
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAllAudioFade();
}

void SceneTransitionManager::OnShowDone() {
    OnStartProgress.Invoke(false);
    m_loadSceneTime = platform::Clock::MonotonicSeconds();
    if (IGameDataVersionCheck* checker = m_versionChecker.Get()) checker->VersionCheck();
    StartRoutine(LoadScene());
}

platform::Routine SceneTransitionManager::LoadScene() {
    while (m_isDownloading) co_await platform::NextFrame{};
    OnStartProgress.Invoke(true);
    platform::App* app = platform::App::Current();
    auto operation = app ? app->scenes().LoadSceneAsync(m_nextScene) : nullptr;
    if (!operation) {
        // Nothing will report ready: uncover the old scene rather than leave the child stuck.
        platform::Log::Error("SceneTransitionManager: cannot load scene '", m_nextScene, "'");
        HideCover();
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    for (;;) {
        co_await platform::NextFrame{};
        const float p = operation->progress();
        const float shown = std::min(1.0f, std::max(0.0f, p / 0.9f));
        OnProgress.Invoke(shown);
        platform::Log::Info("process ", shown * 100, "%");
        if (p >= 0.9f) break;
    }
    platform::Log::Info("process Done");
    operation->SetAllowSceneActivation(true);
}

void SceneTransitionManager::OnSceneReady() {
    // Before the load has begun the ready call comes from the scene being left.
    if (m_nextScene.empty() || !m_loadSceneTime) return;
    const double elapsed = platform::Clock::MonotonicSeconds() - *m_loadSceneTime;
    if (elapsed >= kMinLoadTime)
        HideCover();
    else
        m_timer.emplace(kMinLoadTime - elapsed);
}

void SceneTransitionManager::HideCover() {
    if (ISceneTransitionView* view = m_view.Get())
        view->Hide(*this);
    else
        OnHideDone();
}

void SceneTransitionManager::OnHideDone() {
    m_nextScene.clear();
    m_loadSceneTime.reset();
    m_isBlackScreen = false;
}
