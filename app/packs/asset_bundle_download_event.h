/*
 * Gathers the signals of a download run in one object. The downloader system calls the triggers,
 * and listeners subscribe to the events through the system's Init methods. A run sends its start
 * first and ends with either completion or failure.
 */
#pragma once
#include <string>

#include "app/packs/asset_bundle_download_state.h"
#include "app/packs/download_data.h"
#include "platform/core/event.h"

class IDownloadProgress;

// The events listeners follow a download run by. Each trigger calls its event only when someone
// listens.
class AssetBundleDownloadEvent {
public:
    platform::Event<> OnStartDownload;
    platform::Event<const DownloadData&> OnDownloadUpdate;
    platform::Event<> OnDownloadComplete;
    // True when the request finished before a byte was counted, as with a cached pack or an
    // immediate failure.
    platform::Event<bool> OnActualStartDownload;
    platform::Event<AssetBundleDownloadState> OnChangeDownloadState;
    platform::Event<const std::string&> OnDownloadFailed;
    // Carries a question, along with the object through which a listener can answer it.
    platform::Event<const std::string&, IDownloadProgress*> OnDownloadWarning;
    // The first number is the index of the pack about to be fetched: three packs give 0, 1 and 2,
    // each with a total of 3.
    platform::Event<int, int> OnDownloadChangeProgress;

    void StartDownloadTrigger() { OnStartDownload.Invoke(); }
    void DownloadUpdateTrigger(const DownloadData& data) { OnDownloadUpdate.Invoke(data); }
    void DownloadCompleteTrigger() { OnDownloadComplete.Invoke(); }
    void ActualStartDownloadTrigger(bool isComplete) { OnActualStartDownload.Invoke(isComplete); }
    void ChangeDownloadStateTrigger(AssetBundleDownloadState state) { OnChangeDownloadState.Invoke(state); }
    void DownloadFailedTrigger(const std::string& message) { OnDownloadFailed.Invoke(message); }
    void DownloadWarningTrigger(const std::string& message, IDownloadProgress* progress) {
        OnDownloadWarning.Invoke(message, progress);
    }
    void DownloadChangeProgressTrigger(int current, int total) { OnDownloadChangeProgress.Invoke(current, total); }
};
