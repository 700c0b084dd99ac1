/*
 * Turns feed entries into cached icon files and sprites, and decides which addresses may be
 * contacted. LoadIcons walks a downloaded list in order, gets each entry's target from TargetOf,
 * fetches what is not cached and lets StoreIcon write it. Its findings go into a shared IconPass:
 * failed is set by the first problem, which ends the run, and differentVersion records that the
 * list is not the stored one. LoadSprite later finds the same files because both sides build the
 * path with GetCachePath.
 */
#include "outreach/cross_promo_utils.h"

#include <cctype>

#include "outreach/cross_promo_persister.h"
#include "platform/core/file_system.h"
#include "platform/device/clock.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

int64_t CrossPromoUtils::GetCurrentSecond() { return platform::Clock::UtcNowWholeSeconds(); }

// Keeps what follows the last slash and drops the raw marker: "a/b/icon.png?raw=1" gives
// "icon.png".
std::string CrossPromoUtils::GetFileName(std::string_view filePath) {
    const size_t slash = filePath.find_last_of('/');
    std::string name(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1));
    constexpr std::string_view kRaw = "?raw=1";
    // Searches from the start each time, since an erasure can join up a new match: "a?ra?raw=1w=1"
    // becomes "a?raw=1" and then "a".
    for (size_t at = name.find(kRaw); at != std::string::npos; at = name.find(kRaw)) name.erase(at, kRaw.size());
    return name;
}

// Only the file name counts, so entries with the same last part share one cache file, and a
// changed image needs a new name to be fetched. TargetOf treats an empty result as a refused name.
std::optional<std::string> CrossPromoUtils::GetCachePath(std::string_view folder, std::string_view img) {
    return platform::FileSystem::SafeJoin(
        platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), folder), GetFileName(img));
}

std::shared_ptr<platform::Texture> CrossPromoUtils::LoadTexture(std::string_view folder, std::string_view img) {
    const std::optional<std::string> path = GetCachePath(folder, img);
    if (!path || !platform::FileSystem::Exists(*path)) return nullptr;
    return platform::Texture::FromFile(*path);
}

std::shared_ptr<platform::Sprite> CrossPromoUtils::LoadSprite(std::string_view folder, std::string_view img) {
    auto texture = LoadTexture(folder, img);
    if (!texture) return nullptr;
    const platform::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return platform::Sprite::Create(texture, whole);
}

bool CrossPromoUtils::IsAddressAllowed(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        // Prefixes must be given in lower case, since only the address is lowered.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    // Eight is the length of the prefix, so a bare scheme is refused.
    if (startsWith("https://")) return url.size() > 8;
    constexpr std::string_view kLocal = "http://127.0.0.1";
    if (!startsWith(kLocal)) return false;
    // The host must end here, at a port or at a path, so a longer host name that merely begins
    // this way is refused.
    return url.size() == kLocal.size() || url[kLocal.size()] == ':' || url[kLocal.size()] == '/';
}

std::string_view CrossPromoUtils::ResultName(platform::WebRequest::Result result) {
    using Result = platform::WebRequest::Result;
    switch (result) {
        case Result::InProgress: return "InProgress";
        case Result::Success: return "Success";
        case Result::ConnectionError: return "ConnectionError";
        case Result::ProtocolError: return "ProtocolError";
        case Result::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

namespace {

// A failed icon ends the pass.
void FailIcon(CrossPromoUtils::IconPass& pass, const CrossPromoUtils::IconFailure& onFailure, const std::string& error,
              platform::WebRequest::Result result) {
    pass.failed = true;
    onFailure(error, result);
}

// The cache file an entry's icon goes to, or a refusal; an empty path with no refusal means the
// icon is cached already.
struct IconTarget {
    std::string path;
    std::string refusal;
};
IconTarget TargetOf(const std::string& folder, const IconData& entry) {
    const std::optional<std::string> path = CrossPromoUtils::GetCachePath(folder, entry.img);
    if (!path) return {"", "refused icon name \"" + CrossPromoUtils::GetFileName(entry.img) + "\""};
    // Tested before the address, which matters only for an icon that has to be fetched.
    if (platform::FileSystem::Exists(*path)) return {};
    if (!CrossPromoUtils::IsAddressAllowed(entry.img)) return {"", "refused icon address " + entry.img};
    return {*path, ""};
}

// Writes a fetched icon; false when the pass failed.
bool StoreIcon(platform::WebRequest& request, const std::string& path, CrossPromoUtils::IconPass& pass,
               const CrossPromoUtils::IconFailure& onFailure) {
    using platform::WebRequest;
    if (request.result() != WebRequest::Result::Success || !request.texture()) {
        FailIcon(pass, onFailure, request.error(), request.result());
        return false;
    }
    // Encoded anew as PNG whatever the source format, under the file name taken from the entry.
    if (!platform::FileSystem::WriteAllBytes(path, request.texture()->EncodeToPNG(), true)) {
        FailIcon(pass, onFailure, "icon not written to " + path, WebRequest::Result::DataProcessingError);
        return false;
    }
    return true;
}

}  // namespace

// clang 14 cannot emit this coroutine's frame functions with the indirect-call signature check
// ("difference across sections"), so that one check is off here.
#if defined(__clang__)
#define QLLBY_NO_FUNCTION_CHECK __attribute__((no_sanitize("function")))
#else
#define QLLBY_NO_FUNCTION_CHECK
#endif

// The lists, folder and callback are taken by value because the routine outlives the call that
// made it, and the persister the lists came from may change while it waits.
QLLBY_NO_FUNCTION_CHECK platform::Routine CrossPromoUtils::LoadIcons(std::vector<IconData> list, std::vector<IconData> stored,
                                             std::string folder, std::shared_ptr<IconPass> pass,
                                             IconFailure onFailure) {
    using platform::WebRequest;
    // Catches entries dropped from the end, which the comparison by entry would miss: stored A, B,
    // C against downloaded A, B.
    if (list.size() != stored.size()) pass->differentVersion = true;
    for (size_t i = 0; i < list.size(); ++i) {
        // With equal lengths the entries are compared by position, so a mere reordering also
        // counts as different.
        if (!pass->differentVersion &&
            !CrossPromoPersister::IsInStoredData(stored, list[i], static_cast<int>(i)))
            pass->differentVersion = true;
        const IconTarget target = TargetOf(folder, list[i]);
        if (!target.refusal.empty()) {
            FailIcon(*pass, onFailure, target.refusal, WebRequest::Result::DataProcessingError);
            co_return;
        }
        if (target.path.empty()) continue;
        auto request = WebRequest::GetTexture(list[i].img);
        request->Send();
        co_await *request;
        if (!StoreIcon(*request, target.path, *pass, onFailure)) co_return;
    }
}
