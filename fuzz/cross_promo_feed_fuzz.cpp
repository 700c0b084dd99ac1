// A downloaded cross-promotion feed of either feature, read as the persister takes it, saved and
// read back as the saved feed; every icon's cache path must stay inside its folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/json_data_serializer.h"
#include "fuzz/fuzz_support.h"
#include "outreach/banner_cross_promo_persister.h"
#include "outreach/cross_promo_persister.h"
#include "outreach/cross_promo_utils.h"
#include "platform/core/file_system.h"
#include "platform/data/json_record.h"

namespace {

void CheckCachePaths(const std::vector<IconData>& icons) {
    const std::string folder =
        platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), CrossPromoUtils::kCrossPromoFolder);
    for (const IconData& icon : icons) {
        const auto path = CrossPromoUtils::GetCachePath(CrossPromoUtils::kCrossPromoFolder, icon.img);
        // With position 0, rfind is a starts-with test. The added slash stops a sibling folder
        // whose name merely begins the same way from passing.
        if (path && path->rfind(folder + "/", 0) != 0) std::abort();
        // The search starts just past that slash, so the rest must be a single file name: for
        // folder F, F/a.png passes while F/a/b.png and F/../a.png abort.
        if (path && path->find('/', folder.size() + 1) != std::string::npos) std::abort();
    }
}

template <class T>
void Feed(JsonDataSerializer& s, std::string_view text) {
    T downloaded{};
    // Text that does not parse as this feed ends the check here; it is not a failure.
    if (platform::JsonRecord::FromJson(text, downloaded) != platform::JsonRecord::ParseResult::Ok) return;
    CheckCachePaths(downloaded.banners);
    const std::string saved = s.ToJson(downloaded, false);
    // A field lost or altered by saving and reading back makes the records differ and aborts the
    // run.
    if (!(s.LoadJsonText<T>(saved) == downloaded)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once, on the first input. The data path is set before any feed is read because
    // CheckCachePaths builds its expected folder from it.
    static const bool ready =
        (fuzz_support::QuietHeadless(), platform::FileSystem::SetPersistentDataPath(fuzz_support::DataFolder()), true);
    (void)ready;
    JsonDataSerializer serializer;
    const auto text = fuzz_support::Text(data, size);
    Feed<CrossPromoPersisterData>(serializer, text);
    Feed<BannerCrossPromoPersisterData>(serializer, text);
    // Feed checks only banners, so popups get their path check here, through the saved-feed
    // reader.
    CrossPromoPersisterData saved = serializer.LoadJsonText<CrossPromoPersisterData>(text);
    CheckCachePaths(saved.popups);
    return 0;
}
