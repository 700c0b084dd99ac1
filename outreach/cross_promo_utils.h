#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outreach/icon_data.h"
#include "platform/core/routine.h"
#include "platform/net/web_request.h"

namespace platform {
class Sprite;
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
    // The cached icon as a sprite of the whole image, pivot at its centre; none when not cached.
    static std::shared_ptr<platform::Sprite> LoadSprite(std::string_view folder, std::string_view img);
    // Feed icons and links come only from https addresses (plain http from this machine alone).
    static bool IsAddressAllowed(std::string_view url);
    static std::string_view ResultName(platform::WebRequest::Result result);

    // What an icon pass found; one record may span several lists of one feed.
    struct IconPass {
        bool failed = false;
        bool differentVersion = false;
    };
    using IconFailure = std::function<void(const std::string& error, platform::WebRequest::Result result)>;
    // Fetches the icons of `list` missing from `folder` and stores them as PNG, and marks the
    // pass a new version when `list` differs from `stored`. The first icon that cannot be
    // fetched or stored ends the pass as failed (reported through `onFailure`).
    static platform::Routine LoadIcons(std::vector<IconData> list, std::vector<IconData> stored, std::string folder,
                                       std::shared_ptr<IconPass> pass, IconFailure onFailure);
};
