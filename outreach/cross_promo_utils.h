#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Texture;
}  // namespace platform

// The icon cache of the cross-promotion features: one folder of PNG files per feature below the
// persistent data folder, each named after the last path segment of its image's address.
class CrossPromoUtils {
public:
    static constexpr std::string_view kCrossPromoFolder = "crosspromo";
    static constexpr std::string_view kBannerCrossPromoFolder = "bannercrosspromo";

    // Whole seconds since 1970-01-01 UTC.
    static int64_t GetCurrentSecond();
    // The last path segment of `filePath` with every "?raw=1" taken out.
    static std::string GetFileName(std::string_view filePath);
    // Where the icon of `img` is cached in `folder`; nothing (logged) for a cache name that is no
    // plain file name, so a feed can never write outside its folder.
    static std::optional<std::string> GetCachePath(std::string_view folder, std::string_view img);
    // The cached icon of `img`; none when it is not cached or does not decode.
    static std::shared_ptr<platform::Texture> LoadTexture(std::string_view folder, std::string_view img);
};
