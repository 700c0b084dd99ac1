/*
 * Turns relative pack paths into device files, builds request addresses and decides which servers
 * may be used. Paths are checked one segment at a time, addresses by their exact opening text. The
 * functions keep no state of their own between calls.
 */
#include "app/packs/pack_paths.h"

#include <cstdio>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

using platform::FileSystem;

std::optional<std::string> PackPaths::DataFile(std::string_view relative) {
    std::string path = FileSystem::PersistentDataPath();
    if (relative.empty()) {
        platform::Log::Warning("pack files: empty path refused");
        return std::nullopt;
    }
    size_t start = 0;
    // The <= matters for a trailing slash: for "a/" start becomes 2, the size, and the empty last
    // segment is still given to SafeJoin.
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string_view segment =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        auto joined = FileSystem::SafeJoin(path, segment);
        if (!joined) {
            platform::Log::Warning("pack files: path refused: ", relative);
            return std::nullopt;
        }
        path = *joined;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path;
}

std::string PackPaths::JoinUrl(std::string_view base, std::string_view path) {
    std::string url(base);
    if (url.empty() || url.back() != '/') url += '/';
    url += path;
    return url;
}

std::string PackPaths::RandomQuery() {
    // A value of 0.5 gives "?r=4999999.5000"; the number takes at most 12 characters, which fits
    // the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(platform::Random::Value()) * 9999999.0);
    return std::string("?r=") + text;
}

bool PackPaths::IsAllowedServer(std::string_view url) {
    // The scheme is 8 characters long, so at least one more must follow it.
    if (url.starts_with("https://")) return url.size() > 8;
    constexpr std::string_view local = "http://127.0.0.1";
    if (!url.starts_with(local)) return false;
    std::string_view rest = url.substr(local.size());
    if (rest.starts_with(':')) {
        // Only a port may follow, so "127.0.0.1:x@elsewhere" cannot name another host.
        rest.remove_prefix(1);
        // For ":8080/packs" four digits are consumed and "/packs" is left for the last test.
        size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits == 0 || digits > 5) return false;
        rest.remove_prefix(digits);
    }
    // Refuses text that merely extends the host, such as ".example".
    return rest.empty() || rest.starts_with('/');
}
