/*
 * Names the stages a download run announces and the result kept for each pack.
 */
#pragma once
#include <cstdint>

enum class AssetBundleDownloadState : int32_t {
    DO_NOTHING = 0,
    CHECK_VERSION = 1,
    CHECK_MANIFEST = 2,
    COMPARE_MANIFEST = 3,
    CHECK_CACHE = 4,
    DOWNLOAD_ASSET = 5,
};

enum class BundleStatus : int32_t { NotDownloaded = 0, Downloaded = 1, DifferentVersion = 2 };
