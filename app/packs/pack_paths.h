#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where the download run keeps its files under the persistent data folder, and the address rules
// it shares between the version file, the manifests and the packs.
class PackPaths {
public:
    // What the version file and a manifest may weigh when fetched: real ones are a few kB (a
    // manifest lists at most a pack's 4096 asset names), so a server sending more is cut here.
    static constexpr uint64_t kMaxVersionFileBytes = 1u << 20;
    static constexpr uint64_t kMaxManifestBytes = 1u << 20;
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
