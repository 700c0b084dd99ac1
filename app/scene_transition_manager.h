#pragma once
#include <optional>
#include <string>

#include "framework/engine/i_system.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

class BgmManager;
class IGameDataVersionCheck;
class ISceneTransitionView;
class RuvoEngine;
class SfxManager;
class ZovSystem;

// The app-wide scene switcher: fades the music out, covers the screen, fades the sound effects
// out a second later, loads the next scene asynchronously behind the cover and lifts the cover
// once the new scene is ready, never before the cover has stood for kMinLoadTime.
class SceneTransitionManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(SceneTransitionManager)

public:
    static constexpr float kSfxFadeDelay = 1.0f;
    static constexpr double kMinLoadTime = 2.0;

    void Describe(platform::Fields&) override {}
    void InitSystem() override;
    void StartSystem(RuvoEngine* gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    void ToScene(const std::string& toScene);
    void OnSceneReady();
    // Called by the cover when it is fully shown / fully hidden.
    void OnShowDone();
    void OnHideDone();
    void StopDownload() { m_isDownloading = false; }
    int GetSceneIndex(const std::string& name) const;
    static double GetMinLoadTime() { return kMinLoadTime; }

    // The cover and the default-object check are optional; without a cover the screen counts as
    // covered at once and uncovered at once.
    void SetView(ISceneTransitionView* view);
    void SetVersionChecker(IGameDataVersionCheck* checker);

    bool IsTransitioning() const { return !m_nextScene.empty(); }
    const std::string& TargetScene() const { return m_nextScene; }
    bool IsBlackScreen() const { return m_isBlackScreen; }
    void SetBlackScreen() { m_isBlackScreen = true; }

    // false when the cover is fully shown, true when the scene load begins.
    platform::Event<bool> OnStartProgress;
    platform::Event<float> OnProgress;

private:
    platform::Routine FadeSfxLater();
    platform::Routine LoadScene();
    void HideCover();

    platform::Ref<ISceneTransitionView> m_view;
    platform::Ref<IGameDataVersionCheck> m_versionChecker;
    platform::Ref<RuvoEngine> m_engine;
    platform::Ref<ZovSystem> m_system;
    platform::Ref<BgmManager> m_bgmManager;
    platform::Ref<SfxManager> m_sfxManager;
    std::string m_nextScene;
    // Monotonic seconds at which the cover was fully shown; empty until the load has begun.
    std::optional<double> m_loadSceneTime;
    std::optional<Timer> m_timer;
    bool m_isBlackScreen = false;
    bool m_isDownloading = false;
};
