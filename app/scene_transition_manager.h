#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/packs/asset_bundle_downloader_system.h"
#include "framework/engine/i_scene_switcher.h"
#include "framework/engine/i_system.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace platform {
class AsyncOperation;
}

class BgmManager;
class IDownloadProgress;
class IGameDataVersionCheck;
class ISceneTransitionView;
class RuvoEngine;
class SfxManager;
class ZovCharacterPersister;
class ZovGamePersister;
class ZovPersister;
class ZovSystem;
struct DownloadData;

// The app-wide scene switcher: fades the music out, covers the screen, fades the sound effects
// out a second later, loads the next scene asynchronously behind the cover and lifts the cover
// once the new scene is ready, never before the cover has stood for kMinLoadTime.
//
// States: idle (no target), covering (until the cover is fully shown), downloading (while
// m_isDownloading), loading (until activation is allowed), waiting for the new scene's ready
// call, lifting (until the cover has faded out).
class SceneTransitionManager : public platform::Behaviour, public ISystem, public ISceneSwitcher {
    QLLBY_COMPONENT(SceneTransitionManager)

public:
    static constexpr float kSfxFadeDelay = 1.0f;
    static constexpr double kMinLoadTime = 2.0;

    void Describe(platform::Fields& f) override;
    void InitSystem() override;
    void StartSystem(RuvoEngine* gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    bool ToScene(const std::string& toScene) override;
    void OnSceneReady() override;
    // Called by the cover when it is fully shown / fully hidden.
    void OnShowDone();
    void OnHideDone();
    // The two answers to a failed download. Retry asks for the packs again with the handlers of
    // the first attempt; Exit ends the wait, unsubscribes them and heads for the menu.
    void Retry();
    void Exit();
    void StopDownload() { m_isDownloading = false; }
    bool IsDownloading() const { return m_isDownloading; }
    int GetSceneIndex(const std::string& name) const;
    static double GetMinLoadTime() { return kMinLoadTime; }
    // Content packs are fetched only through a downloader system set to use them.
    bool UseBundle() const;
    // The packs the app persister's location needs and the downloader does not hold: the
    // location's own, then the home locations of the objects the characters carry, then those of
    // the location's moved objects; each once. Makes the location the location persister's
    // current one and loads its save (or its built-in layout, in memory only) into it.
    std::vector<std::string> NeededBundles();
    // The seven download handlers are subscribed to the downloader.
    bool ListensToDownloader() const { return m_downloadSubscribed; }

    // The cover and the default-object check are optional; without a cover the screen counts as
    // covered at once and uncovered at once.
    void SetView(ISceneTransitionView* view);
    ISceneTransitionView* View() const { return m_view.Get(); }
    void SetVersionChecker(IGameDataVersionCheck* checker);

    bool IsTransitioning() const { return !m_nextScene.empty(); }
    const std::string& TargetScene() const { return m_nextScene; }
    // The whole UTC second at which the cover was fully shown; 0 when none.
    int64_t LoadSceneTime() const { return m_loadSceneTime; }
    bool CountdownRunning() const { return m_timer.has_value(); }
    bool IsBlackScreen() const { return m_isBlackScreen; }
    void SetBlackScreen() { m_isBlackScreen = true; }

    // The scene load has reached 0.9 and activation was allowed; a handler may hold it again.
    platform::Event<std::shared_ptr<platform::AsyncOperation>> OnComplete;
    platform::Event<float> OnProgress;
    // false when the cover is fully shown, true when the scene load begins.
    platform::Event<bool> OnStartProgress;
    platform::Event<> OnDownloadComplete;
    platform::Event<> OnDownloadStart;
    // true when the pack's request finished before any byte came (it came from the cache).
    platform::Event<bool> OnActualDownload;
    platform::Event<float> OnDownloadProgress;
    platform::Event<std::string> OnDownladFail;
    platform::Event<std::string, IDownloadProgress*> OnDownladInterupted;
    // Index of the pack being fetched and the number of packs.
    platform::Event<int, int> OnDownloadChangeProgress;

    platform::Ref<ISceneTransitionView> m_view;
    platform::Ref<IGameDataVersionCheck> m_versionChecker;

private:
    platform::Routine FadeSfxLater();
    platform::Routine LoadScene();
    // Asks the downloader for `names` with the handlers subscribed; while it refuses because a
    // run is active, asks again the next frame. Refused for good, the wait ends without packs.
    platform::Routine RequestBundles(std::vector<std::string> names);
    void SubscribeDownload();
    void UnsubscribeDownload();
    void StartDownload();
    void UpdateDownload(const DownloadData& data);
    void CompleteDownload();
    void ActualStartDownload(bool isComplete);
    void ChangeDownloadProgress(int current, int total);
    void WarningDownload(const std::string& message, IDownloadProgress* progress);
    void FailureDownload(const std::string& message);
    void HideCover();
    void SetCoverActive(bool active);

    platform::Ref<RuvoEngine> m_engine;
    platform::Ref<ZovSystem> m_system;
    platform::Ref<BgmManager> m_bgmManager;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovPersister> m_zovPersister;
    platform::Ref<AssetBundleDownloaderSystem> m_assetBundleSystem;
    platform::Ref<ZovGamePersister> m_gamePersister;
    platform::Ref<ZovCharacterPersister> m_characterPersister;
    AssetBundleDownloaderSystem::EvTokens m_evTokens;
    AssetBundleDownloaderSystem::Token m_actualToken = 0;
    AssetBundleDownloaderSystem::Token m_changeToken = 0;
    AssetBundleDownloaderSystem::ErrTokens m_errTokens;
    bool m_downloadSubscribed = false;
    platform::RoutineHandle m_requestRoutine;
    std::string m_nextScene;
    int64_t m_loadSceneTime = 0;
    // The monotonic reading that matches m_loadSceneTime: elapsed cover time is measured on the
    // monotonic clock, which a change of the device time cannot move.
    std::optional<double> m_stampMonotonic;
    std::optional<Timer> m_timer;
    bool m_lifting = false;
    bool m_isBlackScreen = false;
    bool m_isDownloading = false;
};
