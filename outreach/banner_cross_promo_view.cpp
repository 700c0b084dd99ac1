/*
 * Shows one entry of the stored feed at a time and keeps the index of that entry and the optional
 * delay before the strip appears. InitView comes first, as it supplies the persister that
 * RefreshIcon and AddIndex read. The manager then drives the rest, passing frame time to
 * UpdateView and deciding when to step.
 */
#include "outreach/banner_cross_promo_view.h"

#include "outreach/banner_cross_promo_icon.h"
#include "outreach/banner_cross_promo_manager.h"
#include "outreach/banner_cross_promo_persister.h"
#include "outreach/cross_promo_utils.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(BannerCrossPromoView);

void BannerCrossPromoView::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_icon); }

void BannerCrossPromoView::InitView(BannerCrossPromoManager* controller, BannerCrossPromoPersister* persister) {
    m_controller = platform::Ref<BannerCrossPromoManager>(controller);
    m_persister = platform::Ref<BannerCrossPromoPersister>(persister);
    m_timer.reset();
    if (BannerCrossPromoIcon* icon = m_icon.Get()) icon->InitCrossPromoIcon(controller);
    // Starts hidden but with the icon already drawn, so that Show need only switch the node on.
    Hide();
    RefreshIcon();
}

bool BannerCrossPromoView::IsShowing() const { return node()->activeSelf(); }

void BannerCrossPromoView::Show(int delay) {
    if (m_timer || IsShowing()) return;
    if (delay <= 0) {
        node()->SetActive(true);
        return;
    }
    m_timer.emplace(delay);
}

void BannerCrossPromoView::Hide() {
    // Without this, a pending delay would bring the strip back after it was hidden.
    m_timer.reset();
    node()->SetActive(false);
}

void BannerCrossPromoView::UpdateView(float dt) {
    // The manager calls this, so the delay counts down even though the node is inactive. After
    // Show(2), the node comes on once the frame times add up to 2 seconds.
    if (!m_timer || m_timer->UpdateTimer(dt)) return;
    m_timer.reset();
    node()->SetActive(true);
}

void BannerCrossPromoView::RefreshIcon() {
    const BannerCrossPromoPersister* persister = m_persister.Get();
    if (!persister) return;
    const auto& banners = persister->StoredData().banners;
    if (banners.empty()) return;
    // Also covers the starting value of -1, which becomes the first entry.
    if (m_indexImage < 0 || m_indexImage >= static_cast<int>(banners.size())) m_indexImage = 0;
    const IconData& entry = banners[static_cast<size_t>(m_indexImage)];
    auto sprite = CrossPromoUtils::LoadSprite(CrossPromoUtils::kBannerCrossPromoFolder, entry.img);
    BannerCrossPromoIcon* icon = m_icon.Get();
    // Image and link change together or not at all: if the picture can't be loaded, the old pair
    // stays, so a press still matches what is seen.
    if (!sprite || !icon) return;
    icon->SetSpriteAndUrl(std::move(sprite), entry.url);
}

void BannerCrossPromoView::AddIndex() {
    const BannerCrossPromoPersister* persister = m_persister.Get();
    const int count = persister ? static_cast<int>(persister->StoredData().banners.size()) : 0;
    ++m_indexImage;
    // Wraps round: with 3 entries, 2 goes to 0. With no feed the count is 0 and the index settles
    // at 0.
    if (m_indexImage >= count) m_indexImage = 0;
}

void BannerCrossPromoView::OnTop() {
    if (auto* rect = node()->GetComponent<platform::RectTransform>()) {
        // Stretches the strip across the parent's full width along its top edge.
        rect->SetAnchors({0, 1}, {1, 1});
        platform::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({at.x, 0});
    }
    if (BannerCrossPromoIcon* icon = m_icon.Get()) icon->OnTop();
}

void BannerCrossPromoView::SetScale(float scale) {
    if (BannerCrossPromoIcon* icon = m_icon.Get()) icon->SetScale(scale);
}
