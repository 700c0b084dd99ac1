/*
 * Gets the list of pack versions for one platform, from the server if possible and otherwise from
 * the copy on the device. Check reads the copy, requests the server's text, parses whichever is
 * usable, takes the matching platform's entries and saves a good server answer. GetVersion and
 * RenameToFormat work from what Take stored, so CheckVersionRequest must have finished first.
 * CanAccess and FailureResult tell the caller how it ended.
 */
#include "app/packs/asset_bundle_version.h"

#include <nlohmann/json.hpp>

#include "app/packs/asset_bundle_download_message.h"
#include "app/packs/pack_paths.h"
#include "platform/core/file_system.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/data/json_record.h"
#include "platform/device/device.h"
#include "platform/net/web_request.h"

using namespace platform;

namespace {
// The search resumes behind the inserted text, so a replacement that contains the token is not
// expanded again. The token must not be empty, or the loop might not end.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

AssetBundleVersion::AssetBundleVersion(std::string url, std::string platform)
    : m_url(std::move(url)), m_platform(std::move(platform)) {}

// shared_from_this needs the object to be owned by a shared_ptr already; otherwise it throws.
Routine AssetBundleVersion::CheckVersionRequest(std::string path) { return Check(shared_from_this(), std::move(path)); }

Routine AssetBundleVersion::Check(std::shared_ptr<AssetBundleVersion> self, std::string path) {
    // Once VersionData is set, a further call keeps that result and sends nothing.
    if (self->VersionData) co_return;
    const std::optional<std::string> local = ReadFromFile(path);
    self->CanAccess = true;
    // With a copy at hand being offline is no failure, so reachability is tested only without one.
    if (local) {
        co_await NextFrame{};
    } else {
        co_await WaitRealtime{0.5};
        if (Device::internetReachability() == NetworkReachability::NotReachable) {
            self->CanAccess = false;
            self->FailureResult = std::string(AssetBundleDownloadMessage::NO_INTERNET_CONECTION);
            co_return;
        }
    }

    auto request = WebRequest::Get(PackPaths::JoinUrl(self->m_url, path));
    request->SetMaxBytes(PackPaths::kMaxVersionFileBytes).Send();
    co_await *request;

    // The server's text is only believed, and only kept, once it reads as a version file; a
    // failed or unreadable answer leaves the device copy in charge.
    std::optional<BundleVersionDataModel> model;
    bool fromServer = false;
    if (request->result() == WebRequest::Result::Success) {
        model = Parse(request->text());
        if (model)
            fromServer = true;
        else
            Log::Warning("Bundle version file from the server is unreadable: ", request->url());
    }
    if (!model && local) {
        model = Parse(*local);
        if (!model) Log::Warning("Bundle version file on the device is unreadable");
    }
    if (!model) {
        Log::Warning("Cannot find bundle version file");
        // Tells a body that arrived but could not be read from a transfer that failed.
        self->FailureResult =
            request->result() == WebRequest::Result::Success ? "Bundle version file is unreadable" : request->error();
        self->CanAccess = false;
        co_return;
    }
    self->Take(*model);
    // The server's own text is saved, not the model, so a later run parses the same input.
    if (fromServer) SaveVersion(request->text(), path);
}

// The first entry for m_platform wins, by exact text. With no match VersionData stays absent and
// GetVersion answers with an empty string, though m_format is still set.
void AssetBundleVersion::Take(const BundleVersionDataModel& model) {
    for (const PlatformVersionData& p : model.m_platformVersion) {
        if (p.m_targetPlatform == m_platform) {
            VersionData = p.m_bundleDatas;
            break;
        }
    }
    m_format = model.m_format;
}

std::optional<BundleVersionDataModel> AssetBundleVersion::Parse(const std::string& text) {
    // An error page or any other JSON is no version file: both keys must be there, in their kinds.
    bool tooDeep = false;
    const std::optional<Json> parsed = JsonText::Parse(text, JsonText::kMaxDepth, &tooDeep);
    if (tooDeep) Log::Warning("Bundle version file nested deeper than ", JsonText::kMaxDepth, " levels");
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& j = *parsed;
    const auto format = j.find("m_format");
    const auto platforms = j.find("m_platformVersion");
    if (format == j.end() || !format->is_string() || platforms == j.end() || !platforms->is_array())
        return std::nullopt;
    BundleVersionDataModel model;
    if (!JsonRecord::FromJsonValue(j, model, "bundle version file")) return std::nullopt;
    return model;
}

std::string AssetBundleVersion::GetVersion(const std::string& bundleName) const {
    if (!VersionData) return {};
    for (const BundleVersionData& d : *VersionData)
        if (d.m_bundleName == bundleName) return d.m_version;
    return {};
}

// With m_format "($BUNDLE_NAME)_($VERSION)", the name "menu" and the version "12" give "menu_12".
std::string AssetBundleVersion::RenameToFormat(const std::string& bundleName, const std::string& versionID) const {
    std::string name = m_format;
    ReplaceAll(name, "($BUNDLE_NAME)", bundleName);
    ReplaceAll(name, "($VERSION)", versionID);
    return name;
}

std::optional<std::string> AssetBundleVersion::ReadFromFile(const std::string& path) {
    // A refused path is reported in the same way as a missing copy.
    auto file = PackPaths::DataFile(path);
    if (!file) return std::nullopt;
    return FileSystem::ReadAllText(*file);
}

bool AssetBundleVersion::SaveVersion(const std::string& data, const std::string& path) {
    auto file = PackPaths::DataFile(path);
    return file && FileSystem::WriteAllText(*file, data, true);
}
