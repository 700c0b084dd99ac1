/*
 * Fetches a single pack as a routine spread over frames. DownloadAsset hands over to Fetch, which
 * opens the request with Begin, waits for the first byte, then calls Report once per frame until
 * the request is done or stopped. Progress goes through UpdateDownloadData to the owning system,
 * and the result is left in Bundle or errorMessage. Both belong to the latest fetch, so read them
 * before starting another.
 */
#include "app/packs/asset_bundle_downloader.h"

#include <charconv>

#include "app/packs/asset_bundle_downloader_system.h"
#include "app/packs/asset_bundle_manifest.h"
#include "app/packs/asset_bundle_version.h"
#include "app/packs/pack_paths.h"
#include "platform/core/log.h"
#include "platform/net/pack_cache.h"
#include "platform/net/web_request.h"

using namespace platform;

AssetBundleDownloader::AssetBundleDownloader(AssetBundleDownloaderSystem* system) : m_system(system) {}

Routine AssetBundleDownloader::DownloadAsset(std::string bundleName, Hash128 hash, uint64_t maxBytes) {
    // Clears a Cancel left from an earlier fetch, which would otherwise end this one at its first
    // check.
    m_cancelled = false;
    return Fetch(shared_from_this(), std::move(bundleName), hash, maxBytes);
}

namespace {
// Accepts the header only if all of it is a number: "120" gives 120, while "120x", an empty value
// or a missing header gives 0, meaning the total is unknown.
uint64_t ContentLength(const WebRequest& request) {
    uint64_t value = 0;
    if (auto length = request.GetResponseHeader("Content-Length")) {
        auto [end, ec] = std::from_chars(length->data(), length->data() + length->size(), value);
        if (ec != std::errc() || end != length->data() + length->size()) value = 0;
    }
    return value;
}
}  // namespace

std::unique_ptr<WebRequest> AssetBundleDownloader::Begin(const std::string& name, const Hash128& hash,
                                                         uint64_t maxBytes) {
    Bundle.reset();
    errorMessage.clear();
    const std::string url = AssetBundleManifest::AddressOf(m_url, Version.get(), BundleFolder, BundleSuffix, name) +
                            PackPaths::RandomQuery();
    // The cache is asked by name and hash, so the random query in the address does not stop a
    // stored pack from being found.
    return PackCache::Default().Request(url, name, hash, maxBytes);
}

bool AssetBundleDownloader::Report(const WebRequest& request, uint64_t total) {
    // Failure is judged only once the request is done, since a running request has no final result
    // yet.
    if (request.isDone() && request.result() != WebRequest::Result::Success) {
        errorMessage = request.error().empty() ? "Download failed" : request.error();
        return false;
    }
    UpdateDownloadData(request.downloadedBytes(), total, request.downloadProgress());
    return !m_cancelled;
}

Routine AssetBundleDownloader::Fetch(std::shared_ptr<AssetBundleDownloader> self, std::string name, Hash128 hash,
                                     uint64_t maxBytes) {
    std::unique_ptr<WebRequest> request = self->Begin(name, hash, maxBytes);
    while (request->downloadedBytes() == 0 && !request->isDone()) co_await NextFrame{};
    // Finished before any byte came: served from the cache, or failed at once.
    const bool finished = request->isDone() && request->downloadedBytes() == 0;
    if (auto* system = self->m_system.Get()) system->ActualStartDownload(finished);
    // The listeners called just above may have cancelled the fetch.
    if (self->m_cancelled) co_return;
    Log::Info("Download asset ", name, " ", request->downloadedBytes(), " ", finished ? "True" : "False");

    const uint64_t total = ContentLength(*request);
    // Reported once before the loop, so a request that is already done still gives its bytes or
    // sets its error.
    bool going = self->Report(*request, total);
    while (going && !request->isDone()) {
        co_await NextFrame{};
        going = self->Report(*request, total);
    }
    if (!going) co_return;
    co_await NextFrame{};
    // A cancel can arrive during the frame just waited for; Bundle then stays empty.
    if (!self->m_cancelled) self->Bundle = request->pack();
}

void AssetBundleDownloader::UpdateDownloadData(uint64_t downloadedBytes, uint64_t totalBytes, float percent) {
    m_downloadData.downloadedBytes = downloadedBytes;
    m_downloadData.totalBytes = totalBytes;
    m_downloadData.downloadedPercent = percent;
    if (auto* system = m_system.Get()) system->DownloadUpdateTrigger(m_downloadData);
}
