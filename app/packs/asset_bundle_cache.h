#pragma once
#include <string>
#include <vector>

#include "platform/resources/hash128.h"

enum class InteruptedReason { INVALID_HASH = 0, INVALID_MANIFEST = 1, MOBILE_DATA_USED = 2 };

// Before a run fetches anything: reads each pack's hash from its manifest, asks the pack cache
// which versions the device already holds, and stops for a question when the rest would come
// over mobile data. One per download run.
class AssetBundleCache {
public:
    explicit AssetBundleCache(std::string url) : m_url(std::move(url)) {}

    // Over manifests and names of equal length; ends in the call, so it needs no frames.
    void CheckCache(const std::vector<std::string>& manifest, const std::vector<std::string>& bundleName);

    bool Interupted = false;
    InteruptedReason Reason = InteruptedReason::INVALID_HASH;
    std::vector<platform::Hash128> HashResult;
    std::string m_url;
};
