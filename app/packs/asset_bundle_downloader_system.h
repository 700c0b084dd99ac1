#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/packs/asset_bundle_download_event.h"
#include "app/packs/asset_bundle_download_state.h"
#include "app/packs/bundle_data.h"
#include "app/packs/i_download_progress.h"
#include "framework/engine/i_system.h"
#include "play/persistence/i_location_template_packs.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

class AssetBundleDownloader;
class AssetBundleStorage;

// The app-wide system that brings content packs onto the device: one run at a time over a list
// of pack names, checking the version file and the manifests, asking before an update or mobile
// data, fetching through the pack cache and keeping every pack it received in the pack store.
class AssetBundleDownloaderSystem : public platform::Behaviour,
                                    public ISystem,
                                    public IDownloadProgress,
                                    public ILocationTemplatePacks {
    QLLBY_COMPONENT(AssetBundleDownloaderSystem)

public:
    static constexpr const char* m_manifestPath = "manifest";
    static constexpr int m_manifestRowCheck = 9;

    using Token = platform::Event<>::Token;
    struct EvTokens {
        Token start = 0, update = 0, complete = 0;
    };
    struct ErrTokens {
        Token warning = 0, failure = 0;
    };

    void Describe(platform::Fields& f) override;

    void InitSystem() override;
    void StartSystem(RuvoEngine* gameEngine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int index) override;

    // Starts a run over the named packs (empty: every pack of the used record). False, with
    // nothing fired, while a run is active, without a pack record, or when none of the names is
    // offered; otherwise OnStartDownload has fired when this returns.
    bool Download(const std::vector<std::string>& bundleNames = {});
    bool IsDownloading() const { return m_activeRun != 0; }

    bool HasBundle(const std::string& key) const;
    std::shared_ptr<AssetBundleStorage> ActiveStorage() const { return m_storage; }
    const std::vector<BundleData>& BundleDatas() const { return m_bundleData; }
    const std::vector<BundleData>& GetBundleData() const { return m_bundleData; }
    const std::optional<BundleData>& UsedBundleData() const { return m_usedBundleData; }
    BundleStatus IsLatestVersion(const std::string& name) const;
    bool UseBundle() const { return m_useBundle; }
    bool UsesPacks() const override { return m_useBundle; }
    bool HasPackStore() const override { return static_cast<bool>(m_storage); }
    std::shared_ptr<platform::Template> PackTemplate(const std::string& key, const std::string& name) const override;

    void DownloadUpdateTrigger(const DownloadData& data);
    void ActualStartDownload(bool isComplete);

    EvTokens InitEv(std::function<void()> start, std::function<void(const DownloadData&)> update,
                    std::function<void()> complete);
    void DisposeEv(EvTokens& tokens);
    Token InitActualEv(std::function<void(bool)> start);
    void DisposeActualEv(Token& token);
    Token InitChangeEv(std::function<void(int, int)> change);
    void DisposeChangeEv(Token& token);
    ErrTokens InitErr(std::function<void(const std::string&, IDownloadProgress*)> warning,
                      std::function<void(const std::string&)> failure);
    void DisposeErr(ErrTokens& tokens);
    // Phase changes, for tests and logs; the Part offers no subscription to them.
    AssetBundleDownloadEvent* Events() { return m_downloadEvent.get(); }

    void OnInterupted() override { m_holdProcess = true; }
    void OnContinueProgress() override { m_holdProcess = false; }
    void OnStopProgress() override;
    void OnConfirmed(int choice) override { m_confirmChoice = choice; }

    // Authored settings.
    bool m_useBundle = false;
    std::string m_url;
    std::vector<BundleData> m_bundleData;
    std::string m_bundleVersionJson = "version.json";
    bool m_directBunldeVersion = false;
    std::string m_bundleSuffix = "_test1.0";
    bool m_testMode = false;
    std::string m_urlTest;

private:
    platform::Routine Run(uint64_t run, std::vector<std::string> names);
    // Fires the warning and waits for the answer; true for yes.
    platform::Routine Ask(uint64_t run, std::string text, std::shared_ptr<bool> yes);
    bool Live(uint64_t run) const { return m_activeRun == run; }
    // Ends the run with a failure report.
    void Fail(uint64_t run, const std::string& message);
    void Phase(AssetBundleDownloadState state);

    std::shared_ptr<AssetBundleDownloader> m_downloader;
    platform::RoutineHandle m_downloadRoutine;
    platform::RoutineHandle m_childRoutine;
    uint64_t m_activeRun = 0;
    uint64_t m_runCounter = 0;
    bool m_holdProcess = false;
    std::optional<BundleData> m_usedBundleData;
    std::vector<std::string> m_downloadedBundleKey;
    std::map<std::string, BundleStatus> m_bundleStatus;
    int m_confirmChoice = 0;
    std::unique_ptr<AssetBundleDownloadEvent> m_downloadEvent;
    std::shared_ptr<AssetBundleStorage> m_storage;
    std::string m_bundleVersionFolder;
};
