#pragma once
#include <optional>
#include <string>
#include <string_view>

// Where the download run keeps its files under the persistent data folder, and the address rules
// it shares between the version file, the manifests and the packs.
class PackPaths {
public:
    // The file at a relative path under the persistent data folder; every segment must be a
    // plain name (no "..", no absolute path), else nullopt with a warning.
    static std::optional<std::string> DataFile(std::string_view relative);
    // base + "/" + path, the "/" only when base does not already end with one.
    static std::string JoinUrl(std::string_view base, std::string_view path);
    // The cache-busting query: "?r=" and a fresh uniform number in [0, 9,999,999].
    static std::string RandomQuery();
    // https anywhere; plain http only to 127.0.0.1 (the local content server).
    static bool IsAllowedServer(std::string_view url);
};
