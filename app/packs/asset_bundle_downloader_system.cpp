/*
 * Runs the whole download of content packs and tells listeners how it goes. StartSystem picks the
 * platform's record and builds the addresses; Download then starts Run, which checks version,
 * manifests and cache in turn before it fetches and stores the packs one by one. Each stage is a
 * child routine that Run waits for, and m_activeRun marks the run in charge, with 0 for none. Ask
 * puts questions to listeners, and Fail and OnStopProgress end a run early. StartSystem must come
 * before subscribing or downloading, because it creates the event object.
 */
#include "app/packs/asset_bundle_downloader_system.h"

#include <algorithm>

#include "app/packs/asset_bundle_cache.h"
#include "app/packs/asset_bundle_download_message.h"
#include "app/packs/asset_bundle_downloader.h"
#include "app/packs/asset_bundle_manifest.h"
#include "app/packs/asset_bundle_storage.h"
#include "app/packs/asset_bundle_version.h"
#include "app/packs/pack_paths.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/template.h"
#include "platform/device/device.h"
#include "platform/net/pack_cache.h"
#include "platform/resources/pack_manifest.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(AssetBundleDownloaderSystem);

// Gives null until a run has stored its first pack, as the storage is created then.
std::shared_ptr<Template> AssetBundleDownloaderSystem::PackTemplate(const std::string& key,
                                                                     const std::string& name) const {
    return m_storage ? m_storage->LoadBundleItemOf<Template>(key, name) : nullptr;
}

namespace {
BundleVersion RunningPlatform() {
    switch (Device::platform()) {
        case RuntimePlatform::Android:
            return BundleVersion::ANDROID;
        case RuntimePlatform::IPhone:
            return BundleVersion::IOS;
        case RuntimePlatform::Other:
            break;
    }
    return BundleVersion::OTHER;
}

// Ends a folder with a slash so a name can be appended: "v2" becomes "v2/", while "v2/" and the
// empty string stay as they are.
std::string FolderOf(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}
}  // namespace

void AssetBundleDownloaderSystem::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_useBundle, m_url, m_bundleData, m_bundleVersionJson, m_directBunldeVersion, m_bundleSuffix,
                 m_testMode, m_urlTest);
}

void AssetBundleDownloaderSystem::InitSystem() { Log::Info("Asset Bundle Downloader Init"); }

void AssetBundleDownloaderSystem::OnChangeScene(int) { Log::Info("Asset Bundle Downloader Change Scene"); }

void AssetBundleDownloaderSystem::StartSystem(RuvoEngine*) {
    // Made once: a second start (new settings) keeps the listeners and the results so far.
    if (!m_downloader) m_downloader = std::make_shared<AssetBundleDownloader>(this);
    if (!m_downloadEvent) m_downloadEvent = std::make_unique<AssetBundleDownloadEvent>();
    // Cleared first, so a restart that finds no fitting record does not go on with the old one.
    m_usedBundleData.reset();

    // The running platform's record, else the first Android one (the shipped default).
    const BundleVersion running = RunningPlatform();
    for (const BundleData& d : m_bundleData)
        if (d.m_targetPlatform == running) {
            m_usedBundleData = d;
            break;
        }
    if (!m_usedBundleData)
        for (const BundleData& d : m_bundleData)
            if (d.m_targetPlatform == BundleVersion::ANDROID) {
                m_usedBundleData = d;
                break;
            }

    // Packs and their manifests decide what the child plays with: they come over https, or
    // from the local content server.
    const bool urlOk = PackPaths::IsAllowedServer(m_url) && (!m_testMode || PackPaths::IsAllowedServer(m_urlTest));
    // Test mode needs both addresses to pass: the version check uses m_urlTest, while manifests
    // and packs still come from m_url.
    if (!urlOk) {
        Log::Error("Asset Bundle Downloader: content server address refused (https only, http only to 127.0.0.1): ",
                   m_testMode ? m_urlTest : m_url);
        // Without a record Download refuses to start, so nothing is fetched from a refused
        // address.
        m_usedBundleData.reset();
    }

    std::string base = m_url;
    if (base.empty() || base.back() != '/') base += '/';
    if (m_usedBundleData) {
        std::string sub = m_usedBundleData->m_subFodlerUrl;
        if (!sub.empty()) {
            // The base already ends in a slash, so a leading one is dropped: "content" and
            // "/packs" give "content/packs/".
            if (sub.front() == '/') sub.erase(0, 1);
            sub = FolderOf(sub);
        }
        m_usedBundleData->actualURL = base + sub;
        m_usedBundleData->actualManifestPath = m_manifestPath;
        // The downloader gets the same address as the manifests, subfolder included.
        m_downloader->m_url = m_usedBundleData->actualURL;
        Log::Info("Asset Bundle Downloader url ", m_usedBundleData->actualURL);
    } else {
        m_downloader->m_url = base;
    }
}

// True means a run was started, not that it succeeded; the outcome arrives through the events. An
// empty list asks for all packs of the record.
bool AssetBundleDownloaderSystem::Download(const std::vector<std::string>& bundleNames) {
    if (m_activeRun != 0) {
        Log::Error("Download still in Progress");
        return false;
    }
    if (!m_usedBundleData || !m_downloadEvent) {
        Log::Error("No Bundle Data found");
        return false;
    }
    std::vector<std::string> names;
    // Walking the record instead of the request keeps the record's order and drops unknown names
    // and duplicates: with A, B, C on record, asking for C, A, A, X gives A, C.
    for (const std::string& name : m_usedBundleData->m_bundleName) {
        const bool asked =
            bundleNames.empty() || std::find(bundleNames.begin(), bundleNames.end(), name) != bundleNames.end();
        if (asked && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (names.empty()) return false;
    m_downloadedBundleKey = names;
    // A fresh number for each run lets a resumed routine tell whether it is still the one in
    // charge.
    const uint64_t run = ++m_runCounter;
    m_activeRun = run;
    // A hold left from an earlier run would block the first question of this one.
    m_holdProcess = false;
    m_downloadRoutine = StartRoutine(Run(run, std::move(names)));
    // Both tests are needed: a run that already ended during the start call has told its listeners
    // itself and is not reported here as unable to run.
    if (!m_downloadRoutine && Live(run)) {
        // An inactive system node cannot run routines.
        m_activeRun = 0;
        Log::Error("Asset Bundle Downloader cannot run while inactive");
        return false;
    }
    return true;
}

void AssetBundleDownloaderSystem::Phase(AssetBundleDownloadState state) {
    if (m_downloadEvent) m_downloadEvent->ChangeDownloadStateTrigger(state);
}

void AssetBundleDownloaderSystem::Fail(uint64_t run, const std::string& message) {
    // A run that has already ended reports nothing more, so its listeners do not hear of two
    // endings.
    if (!Live(run)) return;
    m_activeRun = 0;
    // The run is cleared and its child stopped before listeners are told, as one of them may start
    // a new download at once. Stopping afterwards would hit the new run's child.
    m_childRoutine.Stop();
    if (m_downloadEvent) m_downloadEvent->DownloadFailedTrigger(message);
}

// Puts a question to listeners and writes the answer to yes, which is shared because the caller
// reads it after this routine has ended. A choice of 0 means yes, so if nobody holds the process
// or changes the choice, the run goes on. If the run ends first, yes keeps the caller's false.
Routine AssetBundleDownloaderSystem::Ask(uint64_t run, std::string text, std::shared_ptr<bool> yes) {
    // The answer is reset before the warning goes out, so one given during the call counts.
    m_confirmChoice = 0;
    m_downloadEvent->DownloadWarningTrigger(text, this);
    if (!Live(run)) co_return;
    WaitWhile held{[this] { return m_holdProcess; }};
    co_await held;
    co_await NextFrame{};
    *yes = m_confirmChoice == 0;
}

// Goes through the stages in order, and each one relies on the results of those before it. The
// current child is kept in m_childRoutine so that Fail and OnStopProgress can stop it. After a
// wait, or an event whose listeners may cancel, Live is asked before the run touches shared state
// again.
Routine AssetBundleDownloaderSystem::Run(uint64_t run, std::vector<std::string> names) {
    // The reference holds across waits because StartSystem creates the event object only once.
    AssetBundleDownloadEvent& ev = *m_downloadEvent;
    ev.StartDownloadTrigger();
    if (!Live(run)) co_return;
    PackCache& cache = PackCache::Default();
    // The cache has to be ready before CheckCache can ask it which packs are present.
    while (!cache.ready()) {
        co_await NextFrame{};
        if (!Live(run)) co_return;
    }
    // A copy keeps the record the same for the whole run, even if StartSystem picks another one
    // meanwhile.
    const BundleData record = *m_usedBundleData;

    Log::Info("Check Bundle Version");
    Phase(AssetBundleDownloadState::CHECK_VERSION);
    auto version = std::make_shared<AssetBundleVersion>(m_testMode ? m_urlTest : m_url, record.m_subFodlerUrl);
    if (!m_directBunldeVersion) {
        m_childRoutine = StartRoutine(version->CheckVersionRequest(m_bundleVersionJson));
        {
            WaitRoutine wait{m_childRoutine};
            co_await wait;
        }
        if (!Live(run)) co_return;
        if (!version->CanAccess) {
            Fail(run, version->FailureResult);
            co_return;
        }
    } else {
        // In direct mode the setting is itself the folder name, so no version request is sent.
        m_bundleVersionFolder = m_bundleVersionJson;
    }

    Log::Info("Check Manifest");
    Phase(AssetBundleDownloadState::CHECK_MANIFEST);
    auto manifest = std::make_shared<AssetBundleManifest>(record.actualURL, m_manifestPath, m_manifestRowCheck);
    // Decides how addresses are formed, by the version data or by folder and suffix. The
    // downloader is set up by the same flag further down, so packs come from where their manifests
    // did.
    const bool versionMode = version->VersionData.has_value();
    if (versionMode) {
        manifest->Version = version;
    } else {
        manifest->BundleFolder = FolderOf(m_bundleVersionFolder);
        manifest->BundleSuffix = m_bundleSuffix;
    }
    m_childRoutine = StartRoutine(manifest->SendManifestRequest(names));
    {
        WaitRoutine wait{m_childRoutine};
        co_await wait;
    }
    if (!Live(run)) co_return;
    if (!manifest->CanAccess) {
        Fail(run, manifest->FailureResult);
        co_return;
    }

    Log::Info("Compare Manifest");
    Phase(AssetBundleDownloadState::COMPARE_MANIFEST);
    // False means the device's manifests differ from the fetched ones, and the user decides
    // whether to update.
    if (!manifest->CompareManifest()) {
        auto yes = std::make_shared<bool>(false);
        m_childRoutine = StartRoutine(Ask(run, std::string(AssetBundleDownloadMessage::UPDATE_AVAILABLE), yes));
        {
            WaitRoutine wait{m_childRoutine};
            co_await wait;
        }
        if (!Live(run)) co_return;
        // Declined in folder mode: the device's manifests stay in use, and the cache serves
        // their versions by name and hash whatever folder they came from.
        if (*yes) manifest->SetObsolate(names);
    }

    Phase(AssetBundleDownloadState::CHECK_CACHE);
    Log::Info("Check Cache");
    AssetBundleCache check(record.actualURL);
    // used[i] belongs to names[i]; the hashes and sizes further down go by the same index.
    std::vector<std::string> used(manifest->UsedManifest.begin(), manifest->UsedManifest.end());
    check.CheckCache(used, names);
    if (check.Interupted) {
        // A bad manifest or hash ends the run, while mobile data only leads to a question.
        if (check.Reason != InteruptedReason::MOBILE_DATA_USED) {
            Fail(run, check.Reason == InteruptedReason::INVALID_MANIFEST ? "Bundle manifest is invalid"
                                                                         : "Bundle hash is invalid");
            co_return;
        }
        auto yes = std::make_shared<bool>(false);
        m_childRoutine = StartRoutine(Ask(run, std::string(AssetBundleDownloadMessage::MOBILE_DATA_USED), yes));
        {
            WaitRoutine wait{m_childRoutine};
            co_await wait;
        }
        if (!Live(run)) co_return;
        if (!*yes) {
            Fail(run, std::string(AssetBundleDownloadMessage::DOWNLOAD_CANCELED));
            co_return;
        }
    }

    Phase(AssetBundleDownloadState::DOWNLOAD_ASSET);
    Log::Info("Download Asset");
    // One downloader serves all runs, so the settings of the other mode are cleared here.
    if (versionMode) {
        m_downloader->Version = version;
        m_downloader->BundleFolder.clear();
        m_downloader->BundleSuffix.clear();
    } else {
        m_downloader->Version.reset();
        m_downloader->BundleFolder = FolderOf(m_bundleVersionFolder);
        m_downloader->BundleSuffix = m_bundleSuffix;
    }
    const int count = static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        // Sent before the fetch, so the last call for three packs is 2 of 3; the end is told by
        // the completion event.
        ev.DownloadChangeProgressTrigger(i, count);
        if (!Live(run)) co_return;
        // A pack is no larger than its manifest says; an answer that runs on is cut there.
        const uint64_t size = PackManifest::ReadSize(used[static_cast<size_t>(i)]).value_or(0);
        // Packs are fetched one after another because the downloader has a single Bundle and
        // errorMessage.
        m_childRoutine =
            StartRoutine(m_downloader->DownloadAsset(name, check.HashResult[static_cast<size_t>(i)], size));
        {
            WaitRoutine wait{m_childRoutine};
            co_await wait;
        }
        if (!Live(run)) co_return;
        // Bundle was cleared when this fetch began, so finding one here means this very pack
        // arrived.
        if (!m_downloader->Bundle) {
            Log::Warning("Download Error");
            Fail(run, m_downloader->errorMessage);
            co_return;
        }
        // Created with the first pack and kept, so later runs add to the same storage.
        if (!m_storage) m_storage = AssetBundleStorage::Make(false);
        // A failure here ends the run, but packs stored earlier in the loop stay, with their
        // manifests saved.
        if (!m_storage->AddBundleData(name, m_downloader->Bundle)) {
            Fail(run, "Cannot connect to destination host");
            co_return;
        }
        // Only now that the new version is stored may the old one go and its manifest be kept.
        manifest->RemoveObsolateOf(name);
        manifest->SaveManifestOf(name, static_cast<size_t>(i));
    }

    // Written only after all packs are stored, so a run that fails halfway leaves the earlier
    // statuses alone. DifferentVersion marks packs whose update was skipped.
    for (size_t i = 0; i < names.size(); ++i)
        m_bundleStatus[names[i]] = manifest->SkipUpdate(i) ? BundleStatus::DifferentVersion : BundleStatus::Downloaded;
    // Cleared before the event, so a listener can start the next download from its completion
    // callback.
    m_activeRun = 0;
    ev.DownloadCompleteTrigger();
    Log::Info("Download Complete");
}

// Cancels from outside the run. Without an active run it does nothing, so a late or repeated call
// sends no failure event.
void AssetBundleDownloaderSystem::OnStopProgress() {
    if (m_activeRun == 0) return;
    m_activeRun = 0;
    if (m_downloader) m_downloader->Cancel();
    // The child goes first, then the run waiting for it. Both are stopped before listeners hear of
    // it, so a download they start in reply is not stopped as well.
    m_childRoutine.Stop();
    m_downloadRoutine.Stop();
    if (m_downloadEvent)
        m_downloadEvent->DownloadFailedTrigger(std::string(AssetBundleDownloadMessage::DOWNLOAD_CANCELED));
}

bool AssetBundleDownloaderSystem::HasBundle(const std::string& key) const {
    return m_storage && m_storage->HasBundle(key);
}

// Reflects completed runs since this object was made; a pack that is only in the device's cache
// still gives NotDownloaded.
BundleStatus AssetBundleDownloaderSystem::IsLatestVersion(const std::string& name) const {
    auto it = m_bundleStatus.find(name);
    return it == m_bundleStatus.end() ? BundleStatus::NotDownloaded : it->second;
}

void AssetBundleDownloaderSystem::DownloadUpdateTrigger(const DownloadData& data) {
    if (m_downloadEvent) m_downloadEvent->DownloadUpdateTrigger(data);
}

void AssetBundleDownloaderSystem::ActualStartDownload(bool isComplete) {
    if (m_downloadEvent) m_downloadEvent->ActualStartDownloadTrigger(isComplete);
}

// Subscribes only the callbacks that are set. Before StartSystem there is no event object, so the
// tokens come back empty and nothing is relayed.
AssetBundleDownloaderSystem::EvTokens AssetBundleDownloaderSystem::InitEv(
    std::function<void()> start, std::function<void(const DownloadData&)> update, std::function<void()> complete) {
    EvTokens t;
    if (!m_downloadEvent) return t;
    if (start) t.start = m_downloadEvent->OnStartDownload.Subscribe(std::move(start));
    if (update) t.update = m_downloadEvent->OnDownloadUpdate.Subscribe(std::move(update));
    if (complete) t.complete = m_downloadEvent->OnDownloadComplete.Subscribe(std::move(complete));
    return t;
}

void AssetBundleDownloaderSystem::DisposeEv(EvTokens& t) {
    if (m_downloadEvent) {
        m_downloadEvent->OnStartDownload.Unsubscribe(t.start);
        m_downloadEvent->OnDownloadUpdate.Unsubscribe(t.update);
        m_downloadEvent->OnDownloadComplete.Unsubscribe(t.complete);
    }
    // The caller's tokens are reset, so a second dispose does not present the old ones again.
    t = {};
}

AssetBundleDownloaderSystem::Token AssetBundleDownloaderSystem::InitActualEv(std::function<void(bool)> start) {
    // A token of 0 stands for no subscription, either because the callback is empty or because
    // StartSystem has not run.
    return m_downloadEvent && start ? m_downloadEvent->OnActualStartDownload.Subscribe(std::move(start)) : 0;
}

void AssetBundleDownloaderSystem::DisposeActualEv(Token& token) {
    if (m_downloadEvent) m_downloadEvent->OnActualStartDownload.Unsubscribe(token);
    token = 0;
}

AssetBundleDownloaderSystem::Token AssetBundleDownloaderSystem::InitChangeEv(std::function<void(int, int)> change) {
    return m_downloadEvent && change ? m_downloadEvent->OnDownloadChangeProgress.Subscribe(std::move(change)) : 0;
}

void AssetBundleDownloaderSystem::DisposeChangeEv(Token& token) {
    if (m_downloadEvent) m_downloadEvent->OnDownloadChangeProgress.Unsubscribe(token);
    token = 0;
}

// Follows the same rules as InitEv, for questions and failures. A warning listener also receives
// the object that takes its answer.
AssetBundleDownloaderSystem::ErrTokens AssetBundleDownloaderSystem::InitErr(
    std::function<void(const std::string&, IDownloadProgress*)> warning,
    std::function<void(const std::string&)> failure) {
    ErrTokens t;
    if (!m_downloadEvent) return t;
    if (warning) t.warning = m_downloadEvent->OnDownloadWarning.Subscribe(std::move(warning));
    if (failure) t.failure = m_downloadEvent->OnDownloadFailed.Subscribe(std::move(failure));
    return t;
}

void AssetBundleDownloaderSystem::DisposeErr(ErrTokens& t) {
    if (m_downloadEvent) {
        m_downloadEvent->OnDownloadWarning.Unsubscribe(t.warning);
        m_downloadEvent->OnDownloadFailed.Unsubscribe(t.failure);
    }
    // Reset even without an event object, so the caller is left with empty tokens either way.
    t = {};
}
