#pragma once

// What a listener of a download warning may do with the waiting run.
class IDownloadProgress {
public:
    virtual ~IDownloadProgress() = default;
    // Holds the run until OnContinueProgress.
    virtual void OnInterupted() = 0;
    virtual void OnContinueProgress() = 0;
    // Ends the active run as "Download Canceled".
    virtual void OnStopProgress() = 0;
    // 0 is yes, anything else no.
    virtual void OnConfirmed(int choice) = 0;
};
