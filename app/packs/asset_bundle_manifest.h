#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/packs/manifest_data.h"
#include "platform/core/routine.h"

class AssetBundleVersion;

// A pack version to drop from the pack cache once its replacement is stored.
struct ObsolateOne {
    std::string m_bundleName;
    std::string m_obsolateManifest;
};

// Fetches each needed pack's manifest, compares it with the device copy, and keeps the device
// copies and the pack cache in step with what the run ends up using. One per download run.
class AssetBundleManifest : public std::enable_shared_from_this<AssetBundleManifest> {
public:
    AssetBundleManifest(std::string url, std::string manifestPath, int rowCheck);

    platform::Routine SendManifestRequest(std::vector<std::string> names);
    // Builds UsedManifest and m_updatedIndex; true when no pack needs an update.
    bool CompareManifest();
    void SetObsolate(const std::vector<std::string>& names);
    void RemoveAllObsolate();
    // Drops the superseded versions of one pack, never the version it now uses.
    void RemoveObsolateOf(const std::string& name);
    void SaveAllNewManifest(const std::vector<std::string>& names);
    bool SaveManifestOf(const std::string& name, size_t index);
    bool SkipUpdate(size_t index) const;

    // The device copy of a pack's manifest: "<m_manifestPath>/<name>.manifest".
    std::optional<std::string> ManifestFile(const std::string& name) const;
    std::string ManifestPathOf(const std::string& name) const;
    static std::optional<std::string> ReadFromFile(const std::string& path);
    // Both take paths relative to the persistent data folder.
    static bool SaveNewManifest(const std::string& data, const std::string& path, int row);
    // The pack's address by the folder-or-version rule, without the query.
    std::string PackAddress(const std::string& name) const;
    static std::string AddressOf(const std::string& base, const AssetBundleVersion* version, const std::string& folder,
                                 const std::string& suffix, const std::string& name);

    bool CanAccess = false;
    std::vector<ManifestData> Manifest;
    std::string FailureResult;
    std::vector<std::string> UsedManifest;
    std::string BundleFolder;
    std::string BundleSuffix;
    std::shared_ptr<AssetBundleVersion> Version;
    std::string m_url;
    std::string m_manifestPath;
    int m_rowCheck = 9;
    std::vector<ObsolateOne> m_obsolateManifest;
    std::vector<int> m_updatedIndex;

private:
    // `self` keeps the object alive while the routine runs (a member: see AssetBundleVersion::Check).
    platform::Routine Send(std::shared_ptr<AssetBundleManifest> self, std::vector<std::string> names);
    void RemoveObsolate(const ObsolateOne& entry, const std::string& keepHash);
    std::vector<std::string> m_names;
};
