/*
 * Mirrors the version file as nested records: a name format, then platforms, then the packs with
 * their versions. The top-level keys in Describe are the ones AssetBundleVersion::Parse insists
 * on, so both must change together. AssetBundleVersion then keeps the packs of one platform.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/data/fields.h"

// One pack of a platform in the version file.
struct BundleVersionData {
    std::string m_bundleName;
    std::string m_version;

    BundleVersionData() = default;
    BundleVersionData(std::string name, std::string version)
        : m_bundleName(std::move(name)), m_version(std::move(version)) {}
    // Version "12" gives "12/" here and "_12" from GetSuffix.
    std::string GetFolder() const { return m_version + "/"; }
    std::string GetSuffix() const { return "_" + m_version; }
    void Describe(platform::Fields& f) {
        f.Field("m_bundleName", m_bundleName);
        f.Field("m_version", m_version);
    }
};

struct PlatformVersionData {
    // Compared as exact text with AssetBundleVersion::m_platform; the first match is used.
    std::string m_targetPlatform;
    std::vector<BundleVersionData> m_bundleDatas;

    PlatformVersionData() = default;
    explicit PlatformVersionData(std::string targetPlatform) : m_targetPlatform(std::move(targetPlatform)) {}
    void Describe(platform::Fields& f) {
        f.Field("m_targetPlatform", m_targetPlatform);
        f.Field("m_bundleDatas", m_bundleDatas);
    }
};

// The version file the content server publishes.
struct BundleVersionDataModel {
    // May hold ($BUNDLE_NAME) and ($VERSION), which RenameToFormat fills in.
    std::string m_format;
    std::vector<PlatformVersionData> m_platformVersion;

    void Describe(platform::Fields& f) {
        f.Field("m_format", m_format);
        f.Field("m_platformVersion", m_platformVersion);
    }
};
