#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/packs/bundle_version_data_model.h"
#include "platform/core/routine.h"

// Fetches the version file, keeps a copy on the device and answers which version of a pack to
// fetch. One per download run; made as a shared object so that its routine keeps it alive.
class AssetBundleVersion : public std::enable_shared_from_this<AssetBundleVersion> {
public:
    AssetBundleVersion(std::string url, std::string platform);

    // Sets CanAccess, FailureResult, VersionData and m_format.
    platform::Routine CheckVersionRequest(std::string path);
    std::string GetVersion(const std::string& bundleName) const;
    std::string RenameToFormat(const std::string& bundleName, const std::string& versionID) const;

    static std::optional<std::string> ReadFromFile(const std::string& path);
    static bool SaveVersion(const std::string& data, const std::string& path);
    // The version file in the text, or nullopt when the text is no version file.
    static std::optional<BundleVersionDataModel> Parse(const std::string& text);

    std::string m_url;
    std::string m_platform;
    bool CanAccess = false;
    std::string FailureResult;
    std::string LocalBundleSuffix;
    std::optional<std::vector<BundleVersionData>> VersionData;
    std::string m_format;

private:
    // A member, not a static: clang 14 cannot emit debug info for free coroutines here. `self`
    // keeps the object alive while the routine runs.
    platform::Routine Check(std::shared_ptr<AssetBundleVersion> self, std::string path);
    void Take(const BundleVersionDataModel& model);
};
