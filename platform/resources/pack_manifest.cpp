/*
 * Writes the text manifest for a pack and reads the size and content hash back from such text. The
 * two readers search differently: ReadSize looks for a label among the first nine lines, while
 * ReadHash counts to a fixed line and ignores its label. The line order in Write is therefore part
 * of the format.
 */
#include "platform/resources/pack_manifest.h"

#include <zlib.h>

#include <charconv>
#include <sstream>

namespace platform {

std::string PackManifest::Write(std::string_view packName, std::span<const uint8_t> packBytes,
                                const std::vector<std::string>& assetNames) {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t off = 0; off < packBytes.size();) {
        // zlib takes the length as a uInt, so the checksum is fed at most 1 GiB at a time. A pack
        // of 2.5 GiB takes three calls, each continuing from the previous crc.
        const size_t n = std::min<size_t>(packBytes.size() - off, 1u << 30);
        crc = crc32(crc, packBytes.data() + off, static_cast<uInt>(n));
        off += n;
    }
    std::ostringstream out;
    // Adding or moving a line above ContentHash would make ReadHash take the wrong line.
    out << kMarker << ": 1\n"
        << "Pack: " << packName << "\n"
        << "Size: " << packBytes.size() << "\n"
        << "CRC: " << crc << "\n"
        << "Assets: " << assetNames.size() << "\n"
        << "ContentHash: " << Hash128::Of(packBytes).ToString() << "\n"
        << "HashKind: sha256-128\n"
        << "Archive: zip\n"
        << "Builder: qllby_packer 1\n"
        << "AssetNames:\n";
    for (const auto& n : assetNames) out << "- " << n << "\n";
    return out.str();
}

std::optional<uint64_t> PackManifest::ReadSize(std::string_view text) {
    if (text.find(kMarker) == std::string_view::npos) return std::nullopt;
    constexpr std::string_view kLabel = "Size:";
    size_t start = 0;
    // Stopping after nine lines keeps the asset names out of the search.
    for (int line = 0; line < 9 && start < text.size(); ++line) {
        const size_t nl = text.find('\n', start);
        std::string_view row = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!row.starts_with(kLabel)) continue;
        row.remove_prefix(kLabel.size());
        while (!row.empty() && (row.front() == ' ' || row.front() == '\t')) row.remove_prefix(1);
        while (!row.empty() && (row.back() == ' ' || row.back() == '\t' || row.back() == '\r')) row.remove_suffix(1);
        uint64_t size = 0;
        const auto [end, ec] = std::from_chars(row.data(), row.data() + row.size(), size);
        // The number must fill the whole row: "12 KB" stops early and overflow sets ec, and both
        // give nothing. The first "Size:" line decides, even when it is bad.
        if (ec != std::errc() || end != row.data() + row.size() || size == 0) return std::nullopt;
        return size;
    }
    return std::nullopt;
}

Hash128 PackManifest::ReadHash(std::string_view text) {
    if (text.find(kMarker) == std::string_view::npos) return {};
    size_t start = 0;
    for (int line = 0; line < 5; ++line) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) return {};
        start = nl + 1;
    }
    std::string_view line = text.substr(start);
    line = line.substr(0, line.find('\n'));
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {};
    std::string_view value = line.substr(colon + 1);
    // Trim as a string trim does: spaces, tabs, '\r' and the other ASCII blanks.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; };
    while (!value.empty() && blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && blank(value.back())) value.remove_suffix(1);
    return Hash128::Parse(value);
}

}  // namespace platform
