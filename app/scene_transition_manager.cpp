#include "app/scene_transition_manager.h"

#include <algorithm>
#include <cmath>

#include "app/i_game_data_version_check.h"
#include "app/i_scene_transition_view.h"
#include "app/zov_system.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/app.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/clock.h"
#include "play/persistence/zov_persister.h"

using platform::Clock;
using platform::Log;

QLLBY_REGISTER_COMPONENT(SceneTransitionManager);

namespace {
template <class T>
T* Required(T* found, const char* what) {
    if (!found) Log::Warning("SceneTransitionManager: no ", what, "; its part of each switch is skipped");
    return found;
}
}  // namespace

void SceneTransitionManager::Describe(platform::Fields& f) {
    f.Field("m_view", m_view);
    f.Field("m_versionChecker", m_versionChecker);
}

void SceneTransitionManager::SetView(ISceneTransitionView* view) {
    m_view = view;
    if (view) view->InitSceneTransitionView(*this);
}

void SceneTransitionManager::SetVersionChecker(IGameDataVersionCheck* checker) { m_versionChecker = checker; }

void SceneTransitionManager::InitSystem() {
    if (ISceneTransitionView* view = m_view.Get()) view->InitSceneTransitionView(*this);
    SetCoverActive(false);
    if (IGameDataVersionCheck* checker = m_versionChecker.Get()) checker->Init();
    m_nextScene.clear();
}

void SceneTransitionManager::StartSystem(RuvoEngine* gameEngine) {
    m_engine = gameEngine;
    if (IGameDataVersionCheck* checker = m_versionChecker.Get()) checker->StartSystem(gameEngine);
    AudioSystem* audio = Required(gameEngine ? gameEngine->GetSystem<AudioSystem>() : nullptr, "audio system");
    m_bgmManager = audio ? Required(audio->GetManager<BgmManager>(), "music manager") : nullptr;
    m_sfxManager = audio ? Required(audio->GetManager<SfxManager>(), "sound-effect manager") : nullptr;
    GamePersisters* persisters =
        Required(gameEngine ? gameEngine->GetSystem<GamePersisters>() : nullptr, "persister registry");
    m_zovPersister = persisters ? Required(persisters->GetPersister<ZovPersister>(), "app persister") : nullptr;
    m_system = Required(gameEngine ? gameEngine->GetSystem<ZovSystem>() : nullptr, "app system");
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

void SceneTransitionManager::SetCoverActive(bool active) {
    auto* cover = dynamic_cast<platform::Component*>(m_view.Get());
    // A cover on the manager's own object would take the manager down with it.
    if (cover && cover->node() != node()) cover->node()->SetActive(active);
}

bool SceneTransitionManager::ToScene(const std::string& toScene) {
    if (!m_nextScene.empty()) {
        Log::Info("SceneTransitionManager: switch to '", toScene, "' ignored; '", m_nextScene, "' is under way");
        return false;
    }
    const int to = GetSceneIndex(toScene);
    if (to < 0) {
        Log::Error("SceneTransitionManager: scene '", toScene, "' is not in the build; no switch");
        return false;
    }
    platform::App* app = platform::App::Current();
    if (ZovSystem* system = m_system.Get()) system->OnSceneTransition(app ? app->scenes().activeSceneIndex() : -1, to);
    m_nextScene = toScene;
    if (BgmManager* bgm = m_bgmManager.Get()) bgm->Stop(1);
    if (ISceneTransitionView* view = m_view.Get()) {
        SetCoverActive(true);
        view->Show(*this);
    }
    StartRoutine(FadeSfxLater());
    if (!m_view) OnShowDone();
    return true;
}

platform::Routine SceneTransitionManager::FadeSfxLater() {
    co_await platform::WaitSeconds{kSfxFadeDelay};
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAllAudioFade();
}

void SceneTransitionManager::OnShowDone() {
    OnStartProgress.Invoke(false);
    const double utc = Clock::UtcNowSeconds();
    m_loadSceneTime = static_cast<int64_t>(std::floor(utc));
    m_stampMonotonic = Clock::MonotonicSeconds() - (utc - static_cast<double>(m_loadSceneTime));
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
        Log::Error("SceneTransitionManager: cannot load scene '", m_nextScene, "'");
        HideCover();
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    for (;;) {
        co_await platform::NextFrame{};
        const float p = operation->progress();
        const float shown = std::min(1.0f, std::max(0.0f, p / 0.9f));
        OnProgress.Invoke(shown);
        Log::Info("process ", shown * 100, "%");
        if (p >= 0.9f) break;
    }
    Log::Info("process Done");
    operation->SetAllowSceneActivation(true);
    OnComplete.Invoke(operation);
}

void SceneTransitionManager::OnSceneReady() {
    // Before the cover is fully shown the ready call comes from the scene being left.
    if (m_nextScene.empty() || !m_stampMonotonic || m_timer || m_lifting) return;
    const double elapsed = Clock::MonotonicSeconds() - *m_stampMonotonic;
    if (elapsed >= kMinLoadTime)
        HideCover();
    else
        m_timer.emplace(kMinLoadTime - elapsed);
}

void SceneTransitionManager::Retry() {
    // Retrying means fetching the packs again, which only a downloader system can do.
    if (!UseBundle()) Log::Info("SceneTransitionManager: no content downloader; nothing to retry");
}

void SceneTransitionManager::Exit() {
    m_nextScene = "Menu";
    m_isDownloading = false;
    if (ZovPersister* persister = m_zovPersister.Get()) persister->GameSceneName.clear();
}

void SceneTransitionManager::HideCover() {
    m_lifting = true;
    if (ISceneTransitionView* view = m_view.Get())
        view->Hide(*this);
    else
        OnHideDone();
}

void SceneTransitionManager::OnHideDone() {
    m_nextScene.clear();
    m_loadSceneTime = 0;
    m_stampMonotonic.reset();
    m_timer.reset();
    m_lifting = false;
    SetCoverActive(false);
    m_isBlackScreen = false;
}
