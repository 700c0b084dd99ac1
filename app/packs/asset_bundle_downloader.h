#pragma once
#include <memory>
#include <string>

#include "app/packs/download_data.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/resources/hash128.h"

namespace platform {
class ContentPack;
class WebRequest;
}  // namespace platform
class AssetBundleDownloaderSystem;
class AssetBundleVersion;

// Fetches one pack at a time through the pack cache and reports its bytes through its owner.
class AssetBundleDownloader : public std::enable_shared_from_this<AssetBundleDownloader> {
public:
    explicit AssetBundleDownloader(AssetBundleDownloaderSystem* system);

    // Afterwards Bundle holds the pack, or is empty and errorMessage tells why. The pack is
    // cleared first, so a failed fetch never leaves an earlier pack looking like this one. The
    // download is cut once it passes maxBytes, the size its manifest gives (0: the pack cap).
    platform::Routine DownloadAsset(std::string bundleName, platform::Hash128 hash, uint64_t maxBytes = 0);
    void UpdateDownloadData(uint64_t downloadedBytes, uint64_t totalBytes, float percent);
    // The fetch in flight reports nothing more and ends at its next step.
    void Cancel() { m_cancelled = true; }
    const DownloadData& downloadData() const { return m_downloadData; }

    std::shared_ptr<platform::ContentPack> Bundle;
    std::string errorMessage;
    std::string BundleFolder;
    std::string BundleSuffix;
    std::shared_ptr<AssetBundleVersion> Version;
    std::string m_url;

private:
    std::unique_ptr<platform::WebRequest> Begin(const std::string& name, const platform::Hash128& hash,
                                                uint64_t maxBytes);
    // Reports the bytes so far; false once the request failed (errorMessage set) or was cancelled.
    bool Report(const platform::WebRequest& request, uint64_t total);
    // `self` keeps the object alive while the routine runs (a member: see AssetBundleVersion::Check).
    platform::Routine Fetch(std::shared_ptr<AssetBundleDownloader> self, std::string name, platform::Hash128 hash,
                            uint64_t maxBytes);

    platform::Ref<AssetBundleDownloaderSystem> m_system;
    DownloadData m_downloadData;
    bool m_cancelled = false;
};
