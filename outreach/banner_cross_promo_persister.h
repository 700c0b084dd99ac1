/*
 * Joins the strip's feed, a list of icon entries, to the file it is saved in; the shared base does
 * the storing.
 */
#pragma once
#include <vector>

#include "outreach/cross_promo_persister_base.h"
#include "outreach/icon_data.h"
#include "platform/data/fields.h"

// The banner strip's feed as downloaded and as saved in "bannercrosspromo.txt".
struct BannerCrossPromoPersisterData {
    std::vector<IconData> banners;

    void Describe(platform::Fields& f) { f.Field("banners", banners); }
    // Compares the entries one by one, so the same banners in another order count as different.
    bool operator==(const BannerCrossPromoPersisterData&) const = default;
};

// A named array because a string literal can't be a template argument.
inline constexpr char kBannerCrossPromoFile[] = "bannercrosspromo.txt";

class BannerCrossPromoPersister : public CrossPromoPersisterBase<BannerCrossPromoPersisterData, kBannerCrossPromoFile> {
    QLLBY_COMPONENT(BannerCrossPromoPersister)
};
