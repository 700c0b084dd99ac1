#include "outreach/banner_cross_promo_manager.h"

#include "outreach/banner_cross_promo_view.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(BannerCrossPromoManager);

void BannerCrossPromoManager::Describe(platform::Fields& f) {
    f.Field("m_listUrl", m_listUrl);
    f.Field("m_bannerView", m_bannerView);
}

bool BannerCrossPromoManager::IsActive() const { return isActiveAndEnabled() && !m_listUrl.empty(); }
