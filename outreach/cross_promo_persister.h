#pragma once
#include <vector>

#include "outreach/cross_promo_persister_base.h"
#include "outreach/icon_data.h"
#include "platform/data/fields.h"

// The cross-promotion feed as downloaded and as saved in "crosspromo.txt": the banner bar's apps
// and the popup's.
struct CrossPromoPersisterData {
    std::vector<IconData> banners;
    std::vector<IconData> popups;

    void Describe(platform::Fields& f) {
        f.Field("banners", banners);
        f.Field("popups", popups);
    }
    bool operator==(const CrossPromoPersisterData&) const = default;
};

inline constexpr char kCrossPromoFile[] = "crosspromo.txt";

class CrossPromoPersister : public CrossPromoPersisterBase<CrossPromoPersisterData, kCrossPromoFile> {
    QLLBY_COMPONENT(CrossPromoPersister)
};
