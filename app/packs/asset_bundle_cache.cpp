/*
 * Decides whether a download may go ahead without asking. CheckCache walks the manifests, collects
 * their hashes in HashResult and notes whether a pack is absent from the cache. The outcome is
 * left in Interupted and, when that is true, in Reason.
 */
#include "app/packs/asset_bundle_cache.h"

#include "app/packs/manifest_data.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/net/pack_cache.h"
#include "platform/resources/pack_manifest.h"

using namespace platform;

void AssetBundleCache::CheckCache(const std::vector<std::string>& manifest,
                                  const std::vector<std::string>& bundleName) {
    // Set up front so that each early return below counts as an interruption; only the last line
    // clears it.
    Interupted = true;
    HashResult.assign(manifest.size(), Hash128());
    bool mustFetch = false;
    PackCache& cache = PackCache::Default();
    for (size_t i = 0; i < manifest.size(); ++i) {
        if (!ManifestData::IsManifest(manifest[i])) {
            Reason = InteruptedReason::INVALID_MANIFEST;
            return;
        }
        const Hash128 hash = PackManifest::ReadHash(manifest[i]);
        if (!hash.isValid()) {
            Reason = InteruptedReason::INVALID_HASH;
            return;
        }
        // Keyed by the pack's name and hash, never by the address it comes from.
        const std::string& name = i < bundleName.size() ? bundleName[i] : std::string();
        if (cache.IsCached(name, hash)) {
            Log::Info("Bundle with this hash is already cached! path = ", cache.FolderOf(name, hash).value_or(""));
        } else {
            mustFetch = true;
        }
        HashResult[i] = hash;
    }
    // Tested after the loop, so HashResult is complete here and the caller can still use it if the
    // user agrees to mobile data. When all packs are cached, the network type does not matter.
    if (mustFetch && Device::internetReachability() == NetworkReachability::ReachableViaCarrierDataNetwork) {
        Reason = InteruptedReason::MOBILE_DATA_USED;
        return;
    }
    Interupted = false;
}
