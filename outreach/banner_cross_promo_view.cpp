#include "outreach/banner_cross_promo_view.h"

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(BannerCrossPromoView);

void BannerCrossPromoView::Describe(platform::Fields& f) { f.Field("m_rotationTime", m_rotationTime); }

void BannerCrossPromoView::Update() {
    if (!m_rotationTimer) m_rotationTimer.emplace(m_rotationTime);
    if (!m_rotationTimer->UpdateTimer(platform::Time::deltaTime())) {
        ++m_shown;
        m_rotationTimer.emplace(m_rotationTime);
    }
}

void BannerCrossPromoView::Hide() {
    m_rotationTimer.reset();
    node()->SetActive(false);
}
