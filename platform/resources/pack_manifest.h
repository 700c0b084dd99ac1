#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/hash128.h"

namespace platform {

// The text the pack builder writes beside each pack. The first nine lines identify the pack's
// content (two manifests with equal first nine lines describe the same pack); line 6 is
// "ContentHash: <32 hex digits>", the hash the pack cache checks the download against. The
// asset keys follow, one a line.
class PackManifest {
public:
    static constexpr std::string_view kMarker = "ManifestFileVersion";

    static std::string Write(std::string_view packName, std::span<const uint8_t> packBytes,
                             const std::vector<std::string>& assetNames);
    // The hash of line 6 (after its first ':', trimmed); zero when the text is no manifest (no
    // marker), has fewer than six lines, or the hash does not parse. Lines split at '\n' only.
    static Hash128 ReadHash(std::string_view text);
    // The pack's size in bytes from the "Size:" line among the first nine; nothing when the
    // text is no manifest or has no such line with a plain positive number.
    static std::optional<uint64_t> ReadSize(std::string_view text);
};

}  // namespace platform
