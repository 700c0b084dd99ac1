#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/hash128.h"

namespace platform {

class ContentPack;
class WebRequest;

// Downloaded packs on the device, one folder per version: <root>/<pack name>/<hash>/pack.zip.
// The key is always (pack name, hash), never the address a pack came from. Folder names come
// only from a pack name that is a plain file name and a valid hash, joined with SafeJoin.
// A pack is stored only after its bytes hash to the hash asked for and open as a pack, and is
// written with the atomic replace, so a version folder never holds a torn or foreign pack.
class PackCache {
public:
    // An empty root means FileSystem::CachePath(), read at each use.
    explicit PackCache(std::string root = {});
    // The engine's cache, below the persistent data folder.
    static PackCache& Default();

    std::string root() const;
    // True once the cache root exists (it is created on the first call).
    bool ready() const;

    bool IsCached(std::string_view name, const Hash128& hash) const;
    // The version folder; nullopt (with a warning) for an unsafe name or an invalid hash.
    std::optional<std::string> FolderOf(std::string_view name, const Hash128& hash) const;
    // A sent request: served from the cache when that version is held, otherwise downloaded,
    // checked and stored. A download is cut once it passes maxBytes (0: the pack cap only).
    std::unique_ptr<WebRequest> Request(std::string url, std::string name, const Hash128& hash,
                                        uint64_t maxBytes = 0);
    // The cached pack, checked again against its hash; a copy that no longer matches is
    // deleted and gives null.
    std::shared_ptr<ContentPack> Load(std::string_view name, const Hash128& hash);
    // Checks and stores; false (nothing written) when the bytes do not match the hash.
    bool Store(std::string_view name, const Hash128& hash, const std::vector<uint8_t>& bytes);
    // Deletes one version's folder with everything in it; false when there was none.
    bool Delete(std::string_view name, const Hash128& hash);

    static constexpr std::string_view kPackFile = "pack.zip";

private:
    friend class WebRequest;
    // Store() without hashing again: for bytes the caller has just checked.
    bool WriteChecked(std::string_view name, const Hash128& hash, const std::vector<uint8_t>& bytes);
    std::string root_;
};

}  // namespace platform
