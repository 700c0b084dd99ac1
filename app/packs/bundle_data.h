/*
 * Describes the packs of one target platform as authored data, with two more strings that are
 * worked out at run time.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/enum_names.h"
#include "platform/data/fields.h"

enum class BundleVersion : int32_t { ANDROID = 0, IOS = 1, OTHER = 2 };
QLLBY_ENUM_NAMES(BundleVersion, {"ANDROID", 0}, {"IOS", 1}, {"OTHER", 2});

// One target platform's pack record, authored with the downloader.
struct BundleData {
    std::vector<std::string> m_bundleName;
    std::string m_subFodlerUrl;
    BundleVersion m_targetPlatform = BundleVersion::ANDROID;
    // Filled at start.
    std::string actualURL;
    std::string actualManifestPath;

    // actualURL and actualManifestPath are left out because they are filled at start, not
    // authored.
    void Describe(platform::Fields& f) {
        f.Field("m_bundleName", m_bundleName);
        f.Field("m_subFodlerUrl", m_subFodlerUrl);
        f.Field("m_targetPlatform", m_targetPlatform);
    }
};
