#include "outreach/banner_cross_promo_manager.h"

#include "outreach/banner_cross_promo_view.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(BannerCrossPromoManager);

void BannerCrossPromoManager::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_listUrl, m_bannerView);
}

bool BannerCrossPromoManager::IsActive() const { return isActiveAndEnabled() && !m_listUrl.empty(); }
