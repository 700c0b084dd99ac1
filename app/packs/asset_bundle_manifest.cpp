/*
 * Works out, pack by pack, whether the device's manifest copy still matches the server's, then
 * brings the saved copies and the pack cache in line with the outcome. The request fills Manifest,
 * CompareManifest derives UsedManifest and m_updatedIndex from it, SetObsolate moves the outdated
 * packs to the server text, and the save and remove calls act on that result. These lists are
 * joined by index alone, so callers must pass the names in the order used for the request.
 * Version, BundleFolder and BundleSuffix shape the request addresses and so must be set before it.
 */
#include "app/packs/asset_bundle_manifest.h"

#include "app/packs/asset_bundle_download_message.h"
#include "app/packs/asset_bundle_version.h"
#include "app/packs/pack_paths.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/net/pack_cache.h"
#include "platform/net/web_request.h"
#include "platform/resources/pack_manifest.h"

using namespace platform;

AssetBundleManifest::AssetBundleManifest(std::string url, std::string manifestPath, int rowCheck)
    : m_url(std::move(url)), m_manifestPath(std::move(manifestPath)), m_rowCheck(rowCheck) {}

// A version object takes precedence over folder and suffix. With base "u/" and version "12" the
// address starts "u/12/"; an empty version adds no slash. Without a version object, "u/", "f/",
// "a" and "_x" give "u/f/a_x": no separator is inserted, so base and folder must bring their own.
std::string AssetBundleManifest::AddressOf(const std::string& base, const AssetBundleVersion* version,
                                           const std::string& folder, const std::string& suffix,
                                           const std::string& name) {
    if (version) {
        std::string v = version->GetVersion(name);
        std::string versionFolder = v;
        if (!versionFolder.empty() && versionFolder.back() != '/') versionFolder += '/';
        return base + versionFolder + version->RenameToFormat(name, v);
    }
    return base + folder + name + suffix;
}

std::string AssetBundleManifest::PackAddress(const std::string& name) const {
    return AddressOf(m_url, Version.get(), BundleFolder, BundleSuffix, name);
}

std::string AssetBundleManifest::ManifestPathOf(const std::string& name) const {
    return m_manifestPath + "/" + name + ".manifest";
}

std::optional<std::string> AssetBundleManifest::ManifestFile(const std::string& name) const {
    if (!FileSystem::IsSafeName(name)) {
        Log::Warning("pack name refused: ", name);
        return std::nullopt;
    }
    return PackPaths::DataFile(ManifestPathOf(name));
}

Routine AssetBundleManifest::SendManifestRequest(std::vector<std::string> names) {
    // shared_from_this needs an object already owned by a shared_ptr; on any other it throws
    // std::bad_weak_ptr.
    return Send(shared_from_this(), std::move(names));
}

Routine AssetBundleManifest::Send(std::shared_ptr<AssetBundleManifest> self, std::vector<std::string> names) {
    self->Manifest.clear();
    // Kept so that RemoveObsolateOf can later find a pack's index from its name.
    self->m_names = names;
    std::vector<std::optional<std::string>> local;
    bool allLocal = true;
    for (const std::string& name : names) {
        auto file = self->ManifestFile(name);
        local.push_back(file ? FileSystem::ReadAllText(*file) : std::nullopt);
        allLocal = allLocal && local.back().has_value();
    }
    self->CanAccess = true;
    // Reachability matters here only if some device copy is missing. With every copy present the
    // run goes on offline, since each failed fetch can fall back on its copy.
    if (allLocal) {
        co_await NextFrame{};
    } else {
        co_await WaitRealtime{0.5};
        if (Device::internetReachability() == NetworkReachability::NotReachable) {
            self->CanAccess = false;
            self->FailureResult = std::string(AssetBundleDownloadMessage::NO_INTERNET_CONECTION);
            co_return;
        }
    }
    self->Manifest.resize(names.size());
    // Fetches run one after another, and a failure leaves the later entries unfilled, so check
    // CanAccess before using Manifest.
    for (size_t i = 0; i < names.size(); ++i) {
        auto request = WebRequest::Get(self->PackAddress(names[i]) + ".manifest" + PackPaths::RandomQuery());
        request->SetMaxBytes(PackPaths::kMaxManifestBytes).Send();
        co_await *request;
        std::optional<std::string> server;
        std::string error;
        if (request->result() == WebRequest::Result::Success && ManifestData::IsManifest(request->text())) {
            server = request->text();
        } else {
            // An answer that is no manifest (an error page served as 200) is a failed fetch.
            error = request->result() == WebRequest::Result::Success ? "Manifest file is unreadable" : request->error();
        }
        // A failed fetch ends the request only when the device copy is missing or is no manifest
        // either. If the fetches for "a" and "b" both fail and only "a" has a usable copy, "a"
        // passes without server text and "b" stops the run.
        if (!server && (!local[i] || !ManifestData::IsManifest(*local[i]))) {
            Log::Warning("Cannot find manifest file of ", names[i]);
            self->FailureResult = error;
            self->CanAccess = false;
            co_return;
        }
        self->Manifest[i] = ManifestData(local[i], server, self->m_rowCheck);
    }
}

// A pack without a device copy takes the server text and does not count as an update. Outdated
// packs keep their local text until SetObsolate runs, so declining an update leaves the old
// version in use. With pack 0 new, 1 matching and 2 differing, m_updatedIndex becomes {2} and the
// result is false.
bool AssetBundleManifest::CompareManifest() {
    UsedManifest.assign(Manifest.size(), std::string());
    m_updatedIndex.clear();
    for (size_t j = 0; j < Manifest.size(); ++j) {
        const ManifestData& m = Manifest[j];
        if (!m.m_localManifest) {
            UsedManifest[j] = m.m_serverManifest.value_or(std::string());
            continue;
        }
        // The server text must exist: a pack whose fetch failed has nothing to update to.
        if (!m.CompareManifest() && m.m_serverManifest) m_updatedIndex.push_back(static_cast<int>(j));
        UsedManifest[j] = *m.m_localManifest;
    }
    return m_updatedIndex.empty();
}

void AssetBundleManifest::SetObsolate(const std::vector<std::string>& names) {
    for (int c : m_updatedIndex) {
        const size_t i = static_cast<size_t>(c);
        if (i >= names.size() || i >= Manifest.size()) continue;
        // The old text is queued before UsedManifest is switched, because its hash is what later
        // identifies the cached version to delete.
        m_obsolateManifest.push_back({names[i], Manifest[i].m_localManifest.value_or(std::string())});
        UsedManifest[i] = Manifest[i].m_serverManifest.value_or(std::string());
    }
    // From here SkipUpdate answers false for every index.
    m_updatedIndex.clear();
}

void AssetBundleManifest::RemoveAllObsolate() {
    while (!m_obsolateManifest.empty()) {
        ObsolateOne entry = m_obsolateManifest.front();
        m_obsolateManifest.erase(m_obsolateManifest.begin());
        // The empty keepHash means no check against the version in use, unlike in
        // RemoveObsolateOf.
        RemoveObsolate(entry, {});
    }
}

void AssetBundleManifest::RemoveObsolateOf(const std::string& name) {
    std::string keep;
    for (size_t i = 0; i < m_names.size() && i < UsedManifest.size(); ++i)
        if (m_names[i] == name) keep = PackManifest::ReadHash(UsedManifest[i]).ToString();
    for (auto it = m_obsolateManifest.begin(); it != m_obsolateManifest.end();) {
        if (it->m_bundleName != name) {
            ++it;
            continue;
        }
        // Copied first, since the erase invalidates the element.
        ObsolateOne entry = *it;
        it = m_obsolateManifest.erase(it);
        RemoveObsolate(entry, keep);
    }
}

void AssetBundleManifest::RemoveObsolate(const ObsolateOne& entry, const std::string& keepHash) {
    if (!ManifestData::IsManifest(entry.m_obsolateManifest)) return;
    const Hash128 hash = PackManifest::ReadHash(entry.m_obsolateManifest);
    Log::Info("Obsolete bundle ", entry.m_bundleName, " hash ", hash.ToString());
    // Manifests can differ in text yet carry the same hash; deleting then would drop the version
    // still in use.
    if (!hash.isValid() || hash.ToString() == keepHash) return;
    PackCache& cache = PackCache::Default();
    if (cache.IsCached(entry.m_bundleName, hash)) cache.Delete(entry.m_bundleName, hash);
}

void AssetBundleManifest::SaveAllNewManifest(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size() && i < UsedManifest.size(); ++i) SaveManifestOf(names[i], i);
}

bool AssetBundleManifest::SaveManifestOf(const std::string& name, size_t index) {
    if (index >= UsedManifest.size()) return false;
    // ManifestFile serves as the name check here; a refused name returns false before anything is
    // written.
    return ManifestFile(name) && SaveNewManifest(UsedManifest[index], ManifestPathOf(name), m_rowCheck);
}

bool AssetBundleManifest::SkipUpdate(size_t index) const {
    for (int c : m_updatedIndex)
        if (c >= 0 && static_cast<size_t>(c) == index) return true;
    return false;
}

std::optional<std::string> AssetBundleManifest::ReadFromFile(const std::string& path) {
    auto file = PackPaths::DataFile(path);
    if (!file) return std::nullopt;
    return FileSystem::ReadAllText(*file);
}

bool AssetBundleManifest::SaveNewManifest(const std::string& data, const std::string& path, int) {
    auto file = PackPaths::DataFile(path);
    return file && FileSystem::WriteAllText(*file, data, true);
}
