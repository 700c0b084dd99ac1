#include "outreach/cross_promo_utils.h"

#include "platform/core/file_system.h"
#include "platform/device/clock.h"
#include "platform/render/texture.h"

int64_t CrossPromoUtils::GetCurrentSecond() { return platform::Clock::UtcNowWholeSeconds(); }

std::string CrossPromoUtils::GetFileName(std::string_view filePath) {
    const size_t slash = filePath.find_last_of('/');
    std::string name(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1));
    constexpr std::string_view kRaw = "?raw=1";
    for (size_t at = name.find(kRaw); at != std::string::npos; at = name.find(kRaw)) name.erase(at, kRaw.size());
    return name;
}

std::optional<std::string> CrossPromoUtils::GetCachePath(std::string_view folder, std::string_view img) {
    return platform::FileSystem::SafeJoin(
        platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), folder), GetFileName(img));
}

std::shared_ptr<platform::Texture> CrossPromoUtils::LoadTexture(std::string_view folder, std::string_view img) {
    const std::optional<std::string> path = GetCachePath(folder, img);
    if (!path || !platform::FileSystem::Exists(*path)) return nullptr;
    return platform::Texture::FromFile(*path);
}
