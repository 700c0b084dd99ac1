/*
 * Carries out one scene switch at a time behind a cover. ToScene claims the switch by filling
 * m_nextScene and shows the cover; OnShowDone stamps the time and starts LoadScene, which first
 * obtains needed packs and then loads and activates the scene. OnSceneReady lifts the cover,
 * either directly or through a timer that UpdateSystem advances, and OnHideDone resets the shared
 * state so that another switch can begin. During a pack request the downloader's callbacks are
 * passed on as this manager's own events, and m_isDownloading holds LoadScene back.
 */
#include "app/scene_transition_manager.h"

#include <algorithm>
#include <cmath>

#include "play/persistence/i_game_data_version_check.h"
#include "app/i_scene_transition_view.h"
#include "app/packs/download_data.h"
#include "app/zov_system.h"
#include "characters/zov_character_persister.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/app.h"
#include "platform/core/component.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/clock.h"
#include "play/persistence/zov_game_persister.h"
#include "play/persistence/zov_persister.h"

using platform::Clock;
using platform::Log;

QLLBY_REGISTER_COMPONENT(SceneTransitionManager);

void SceneTransitionManager::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_view, m_versionChecker);
}

void SceneTransitionManager::SetView(ISceneTransitionView* view) {
    m_view = view;
    // InitSystem also initializes whatever view it finds, so a view set before then gets this call
    // twice.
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
    RequiredServices required("SceneTransitionManager", "; its part of each switch is skipped");
    AudioSystem* audio = required(FindSystem<AudioSystem>(gameEngine), "audio system");
    m_bgmManager = audio ? required(audio->GetManager<BgmManager>(), "music manager") : nullptr;
    m_sfxManager = audio ? required(audio->GetManager<SfxManager>(), "sound-effect manager") : nullptr;
    GamePersisters* persisters = required(FindSystem<GamePersisters>(gameEngine), "persister registry");
    m_zovPersister = persisters ? required(persisters->GetPersister<ZovPersister>(), "app persister") : nullptr;
    m_system = required(FindSystem<ZovSystem>(gameEngine), "app system");
    // These two persisters and the downloader are optional and bypass the reporting above. Without
    // them, the packs they would name or fetch are left out.
    m_gamePersister = persisters ? persisters->GetPersister<ZovGamePersister>() : nullptr;
    m_characterPersister = persisters ? persisters->GetPersister<ZovCharacterPersister>() : nullptr;
    m_assetBundleSystem = FindSystem<AssetBundleDownloaderSystem>(gameEngine);
    if (UseBundle() && !m_gamePersister)
        Log::Warning("SceneTransitionManager: no location persister; packs of moved objects are not asked for");
}

bool SceneTransitionManager::UseBundle() const {
    const AssetBundleDownloaderSystem* bundles = m_assetBundleSystem.Get();
    return bundles && bundles->UseBundle();
}

void SceneTransitionManager::UpdateSystem(float dt) {
    // A false result means the time is up. The timer exists only while a ready scene waits out the
    // rest of the minimum cover time.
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
    // The view is held as an interface, so the cast finds out whether it is a component with a
    // node to switch; any other view is left alone.
    auto* cover = dynamic_cast<platform::Component*>(m_view.Get());
    // A cover on the manager's own object would take the manager down with it.
    if (cover && cover->node() != node()) cover->node()->SetActive(active);
}

bool SceneTransitionManager::ToScene(const std::string& toScene) {
    // A filled m_nextScene is the busy mark. It stays set until OnHideDone, so a second request
    // during the fade, download or load is refused and changes nothing.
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
    // The system is told while the old scene is still active, so the active index is the scene
    // being left; without an app it is -1.
    if (ZovSystem* system = m_system.Get()) system->OnSceneTransition(app ? app->scenes().activeSceneIndex() : -1, to);
    // The name has to be in place before the view is shown, because OnShowDone leads to LoadScene,
    // which reads it.
    m_nextScene = toScene;
    if (BgmManager* bgm = m_bgmManager.Get()) bgm->Stop(1);
    if (ISceneTransitionView* view = m_view.Get()) {
        SetCoverActive(true);
        view->Show(*this);
    }
    StartRoutine(FadeSfxLater());
    // With no view there is no fade to wait for, so the step that follows a full cover is taken at
    // once.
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
    // The wall-clock stamp is cut to a whole second, and the monotonic one is moved back by the
    // same fraction so both mark one moment. At UTC 100.75 and monotonic 40.5 they become 100 and
    // 39.75. Elapsed time is later taken from the monotonic stamp, so a changed device clock
    // cannot distort it.
    m_loadSceneTime = static_cast<int64_t>(std::floor(utc));
    m_stampMonotonic = Clock::MonotonicSeconds() - (utc - static_cast<double>(m_loadSceneTime));
    if (IGameDataVersionCheck* checker = m_versionChecker.Get()) checker->VersionCheck();
    StartRoutine(LoadScene());
}

platform::Routine SceneTransitionManager::LoadScene() {
    // RequestBundles returns once a download is accepted, not when it has finished. Waiting for
    // the end is the job of the loop on m_isDownloading, which StartDownload sets.
    if (UseBundle()) {
        std::vector<std::string> names = NeededBundles();
        if (!names.empty()) co_await RequestBundles(std::move(names));
    }
    while (m_isDownloading) co_await platform::NextFrame{};
    // Ended without the run's completion (no start event, StopDownload): what the run still
    // reports must not reach the cover while it shows the scene load.
    if (m_downloadSubscribed) UnsubscribeDownload();
    // The same event was sent with false when the cover was up; true marks the start of the scene
    // load itself.
    OnStartProgress.Invoke(true);
    platform::App* app = platform::App::Current();
    // The target is read after the waits, so an Exit during the download makes this load the menu.
    auto operation = app ? app->scenes().LoadSceneAsync(m_nextScene) : nullptr;
    if (!operation) {
        // Nothing will report ready: uncover the old scene rather than leave the child stuck.
        Log::Error("SceneTransitionManager: cannot load scene '", m_nextScene, "'");
        HideCover();
        co_return;
    }
    // Holding activation back keeps the new scene from replacing the old one before the last
    // progress value has been reported.
    operation->SetAllowSceneActivation(false);
    for (;;) {
        co_await platform::NextFrame{};
        const float p = operation->progress();
        // Loading counts as done at 0.9 while activation is held, so that value is stretched to a
        // full bar: 0.45 shows as 0.5 and 0.9 as 1. The clamp keeps listeners within 0 to 1.
        const float shown = std::min(1.0f, std::max(0.0f, p / 0.9f));
        OnProgress.Invoke(shown);
        Log::Info("process ", shown * 100, "%");
        if (p >= 0.9f) break;
    }
    Log::Info("process Done");
    operation->SetAllowSceneActivation(true);
    // The cover is still up at this point; lifting it is left to OnSceneReady.
    OnComplete.Invoke(operation);
}

void SceneTransitionManager::OnSceneReady() {
    // Before the cover is fully shown the ready call comes from the scene being left.
    if (m_nextScene.empty() || !m_stampMonotonic || m_timer || m_lifting) return;
    // The guard above also makes repeated ready calls harmless, as a running timer or a lift under
    // way ends them. Download time counts towards the minimum: if that were 3 seconds, a scene
    // ready after 1.2 would wait 1.8 more, and one delayed by a long download would be uncovered
    // immediately.
    const double elapsed = Clock::MonotonicSeconds() - *m_stampMonotonic;
    if (elapsed >= kMinLoadTime)
        HideCover();
    else
        m_timer.emplace(kMinLoadTime - elapsed);
}

void SceneTransitionManager::Retry() {
    if (!m_assetBundleSystem) {
        Log::Info("SceneTransitionManager: no content downloader; nothing to retry");
        return;
    }
    // A first visit gets its save from the built-in layout; an existing save is only read, and a
    // file that could not even be moved aside is never written over.
    if (ZovGamePersister* game = m_gamePersister.Get(); game && !game->LoadProgress(false)) {
        const std::string path = ZovGamePersister::GetPath();
        // The argument is true only when a path is known and no file exists there; an empty path
        // gives false.
        game->LoadDefault(!path.empty() && !platform::FileSystem::Exists(path));
    }
    // The routine of an earlier retry is stopped first, so that two of them do not poll the
    // downloader side by side. If no pack is needed any more, the new one gets an empty list,
    // clears m_isDownloading and so lets LoadScene continue.
    StopRoutine(m_requestRoutine);
    m_requestRoutine = StartRoutine(RequestBundles(NeededBundles()));
}

void SceneTransitionManager::Exit() {
    m_nextScene = "Menu";
    // Clearing the flag releases the loop in LoadScene, which is why the new target is set first.
    // The downloader itself is not told to stop; only its reports are cut off below.
    m_isDownloading = false;
    if (ZovPersister* persister = m_zovPersister.Get()) persister->GameSceneName.clear();
    StopRoutine(m_requestRoutine);
    UnsubscribeDownload();
}

// Lists the packs still needed for the current location: its own, then those of objects held by
// characters, then those of objects moved into it. If the location is "A" and the objects come
// from "A", "B" and "B", the result is "A", "B", or just "A" when "B" is already present.
std::vector<std::string> SceneTransitionManager::NeededBundles() {
    std::vector<std::string> names;
    const ZovPersister* app = m_zovPersister.Get();
    const std::string location = app ? app->GameSceneName : std::string();
    if (location.empty()) return names;
    const AssetBundleDownloaderSystem* bundles = m_assetBundleSystem.Get();
    auto add = [&](const std::string& name) {
        // Without a downloader nothing counts as present, so every named pack is listed.
        if (name.empty() || (bundles && bundles->HasBundle(name))) return;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    ZovGamePersister* game = m_gamePersister.Get();
    // The persister is pointed at the location before its progress is loaded further down.
    if (game) game->SetScene(location);
    add(location);
    if (ZovCharacterPersister* characters = m_characterPersister.Get())
        for (const auto& [id, character] : characters->GetSavedData())
            for (const CharacterObjectData& slot : character.m_objectsOnChar)
                for (size_t i = 0; i < slot.m_objectData.size(); ++i) add(slot.GetOriginScene(i));
    if (game) {
        // Read only: the play scene writes the save when it is left, never this manager.
        if (!game->LoadProgress(false)) game->LoadDefault(false);
        for (const auto& record : game->GetMoveableObjs())
            if (record) add(record->m_originalScene);
    }
    for (const std::string& name : names) Log::Info("Load Scene ", name);
    return names;
}

// The list is taken by value because the routine can outlive the caller's list while it is
// suspended. It ends either with an accepted download, leaving the callbacks subscribed, or with a
// warning and the flag cleared so that the scene loads anyway.
platform::Routine SceneTransitionManager::RequestBundles(std::vector<std::string> names) {
    bool waited = false;
    for (;;) {
        // Fetched anew on each pass, since the downloader may disappear between frames.
        AssetBundleDownloaderSystem* bundles = m_assetBundleSystem.Get();
        // An empty list would ask for every pack of the record.
        if (!bundles || names.empty()) break;
        // Subscribing comes before the request so that events raised during the call are not
        // missed. After a refusal the callbacks are removed again, which keeps another download's
        // reports away from the cover.
        SubscribeDownload();
        if (bundles->Download(names)) co_return;
        UnsubscribeDownload();
        if (!bundles->IsDownloading()) break;
        if (!waited) Log::Info("SceneTransitionManager: another download is running; asking again when it ends");
        waited = true;
        co_await platform::NextFrame{};
    }
    Log::Warning("SceneTransitionManager: the packs were not downloaded; '", m_nextScene, "' loads without them");
    m_isDownloading = false;
}

void SceneTransitionManager::SubscribeDownload() {
    AssetBundleDownloaderSystem* bundles = m_assetBundleSystem.Get();
    // A second subscription would overwrite the stored tokens, and the first set of callbacks
    // could no longer be removed.
    if (!bundles || m_downloadSubscribed) return;
    platform::Ref<SceneTransitionManager> self(this);
    // Each callback looks the manager up through the Ref when it fires, so one arriving after the
    // manager is gone does nothing.
    auto on = [self](auto member) {
        return [self, member](auto&&... args) {
            if (SceneTransitionManager* m = self.Get()) (m->*member)(args...);
        };
    };
    m_evTokens = bundles->InitEv(on(&SceneTransitionManager::StartDownload),
                                 on(&SceneTransitionManager::UpdateDownload),
                                 on(&SceneTransitionManager::CompleteDownload));
    m_actualToken = bundles->InitActualEv(on(&SceneTransitionManager::ActualStartDownload));
    m_changeToken = bundles->InitChangeEv(on(&SceneTransitionManager::ChangeDownloadProgress));
    m_errTokens = bundles->InitErr(on(&SceneTransitionManager::WarningDownload),
                                   on(&SceneTransitionManager::FailureDownload));
    m_downloadSubscribed = true;
}

void SceneTransitionManager::UnsubscribeDownload() {
    if (!m_downloadSubscribed) return;
    // The mark is cleared even if the downloader no longer exists, so a later subscription is not
    // blocked by old tokens.
    m_downloadSubscribed = false;
    AssetBundleDownloaderSystem* bundles = m_assetBundleSystem.Get();
    if (!bundles) return;
    bundles->DisposeEv(m_evTokens);
    bundles->DisposeActualEv(m_actualToken);
    bundles->DisposeChangeEv(m_changeToken);
    bundles->DisposeErr(m_errTokens);
}

void SceneTransitionManager::StartDownload() {
    m_isDownloading = true;
    OnDownloadStart.Invoke();
}

void SceneTransitionManager::UpdateDownload(const DownloadData& data) { OnDownloadProgress.Invoke(data.downloadedPercent); }

// Completion leaves m_isDownloading set, so LoadScene goes on waiting until the flag is cleared
// separately.
void SceneTransitionManager::CompleteDownload() {
    OnDownloadComplete.Invoke();
    UnsubscribeDownload();
}

void SceneTransitionManager::ActualStartDownload(bool isComplete) { OnActualDownload.Invoke(isComplete); }

void SceneTransitionManager::ChangeDownloadProgress(int current, int total) {
    OnDownloadChangeProgress.Invoke(current, total);
}

void SceneTransitionManager::WarningDownload(const std::string& message, IDownloadProgress* progress) {
    OnDownladInterupted.Invoke(message, progress);
}

// A failure ends neither the subscription nor the wait: the cover stays up until the flag is
// cleared, as Exit does, or a retry settles it.
void SceneTransitionManager::FailureDownload(const std::string& message) { OnDownladFail.Invoke(message); }

void SceneTransitionManager::HideCover() {
    // Set before the view starts hiding, so a ready call during the fade cannot start a second
    // lift.
    m_lifting = true;
    if (ISceneTransitionView* view = m_view.Get())
        view->Hide(*this);
    else
        OnHideDone();
}

void SceneTransitionManager::OnHideDone() {
    m_nextScene.clear();
    m_loadSceneTime = 0;
    // A stamp left over would let the old scene's ready call through at the start of the next
    // switch, before its cover is fully shown.
    m_stampMonotonic.reset();
    m_timer.reset();
    m_lifting = false;
    SetCoverActive(false);
    m_isBlackScreen = false;
}
