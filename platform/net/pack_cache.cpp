/*
 * Keeps downloaded packs on disk under their name and hash. FolderOf() turns that key into a
 * folder, and the other operations build on it: Store() and WriteChecked() write the pack file,
 * IsCached() looks for it, and Load() reads it, hashes it again and opens it. Request() gives the
 * cache to a WebRequest, which can write bytes it has already hashed through WriteChecked().
 */
#include "platform/net/pack_cache.h"

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/net/web_request.h"
#include "platform/packs/content_pack.h"

namespace platform {

PackCache::PackCache(std::string root) : root_(std::move(root)) {}

PackCache& PackCache::Default() {
    static PackCache cache;
    return cache;
}

std::string PackCache::root() const { return root_.empty() ? FileSystem::CachePath() : root_; }

bool PackCache::ready() const { return FileSystem::CreateDirectory(root()); }

// Only builds the path; the folder need not exist. Name and hash are joined in two steps, so each
// is checked as a single segment.
std::optional<std::string> PackCache::FolderOf(std::string_view name, const Hash128& hash) const {
    if (!hash.isValid()) {
        Log::Warning("Pack cache: no valid hash for pack \"", name, "\"");
        return std::nullopt;
    }
    auto packFolder = FileSystem::SafeJoin(root(), name);
    if (!packFolder) return std::nullopt;
    return FileSystem::SafeJoin(*packFolder, hash.ToString());
}

bool PackCache::IsCached(std::string_view name, const Hash128& hash) const {
    // Tested here first so that a mere query with a bad key stays false without FolderOf()'s
    // warning. Only the file's presence is checked; its content is left to Load().
    if (!hash.isValid() || !FileSystem::IsSafeName(name)) return false;
    auto folder = FolderOf(name, hash);
    return folder && FileSystem::Exists(FileSystem::Join(*folder, kPackFile));
}

std::unique_ptr<WebRequest> PackCache::Request(std::string url, std::string name, const Hash128& hash,
                                               uint64_t maxBytes) {
    auto request = WebRequest::GetPack(std::move(url), std::move(name), hash, *this);
    // The limit has to be set before Send(), and the caller receives a request that is already
    // under way.
    request->SetMaxBytes(maxBytes).Send();
    return request;
}

std::shared_ptr<ContentPack> PackCache::Load(std::string_view name, const Hash128& hash) {
    auto folder = FolderOf(name, hash);
    if (!folder) return nullptr;
    auto bytes = FileSystem::ReadAllBytes(FileSystem::Join(*folder, kPackFile));
    if (!bytes) return nullptr;
    // Hashed before opening, so altered bytes never reach the pack reader.
    if (Hash128::Of(*bytes) != hash) {
        Log::Warning("Pack cache: cached ", name, " ", hash.ToString(), " no longer matches its hash; deleted");
        FileSystem::DeleteDirectory(*folder);
        return nullptr;
    }
    auto pack = ContentPack::FromBytes(std::move(*bytes), std::string(name));
    // The hash matched but the bytes are not a usable pack. Removing the folder keeps IsCached()
    // from offering it again.
    if (!pack) FileSystem::DeleteDirectory(*folder);
    return pack;
}

bool PackCache::Store(std::string_view name, const Hash128& hash, const std::vector<uint8_t>& bytes) {
    auto folder = FolderOf(name, hash);
    if (!folder) return false;
    // Compares the hash only; whether the bytes open as a pack shows in Load().
    if (Hash128::Of(bytes) != hash) {
        Log::Warning("Pack cache: bytes for ", name, " do not match hash ", hash.ToString(), "; not stored");
        return false;
    }
    return FileSystem::WriteAllBytes(FileSystem::Join(*folder, kPackFile), bytes, true);
}

// The caller must have matched bytes to hash. A wrong pair would be written here and only found,
// and deleted, by Load().
bool PackCache::WriteChecked(std::string_view name, const Hash128& hash, const std::vector<uint8_t>& bytes) {
    auto folder = FolderOf(name, hash);
    return folder && FileSystem::WriteAllBytes(FileSystem::Join(*folder, kPackFile), bytes, true);
}

// Removes just this hash's folder; other versions of the same pack stay.
bool PackCache::Delete(std::string_view name, const Hash128& hash) {
    auto folder = FolderOf(name, hash);
    if (!folder) return false;
    return FileSystem::DeleteDirectory(*folder);
}

}  // namespace platform
