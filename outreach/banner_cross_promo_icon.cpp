/*
 * Holds one promoted app's picture and link and opens the link on a press. InitCrossPromoIcon has
 * to run first, since it caches the rectangle that the placing and measuring methods rely on;
 * SetSpriteAndUrl then supplies the content.
 */
#include "outreach/banner_cross_promo_icon.h"

#include "outreach/banner_cross_promo_manager.h"
#include "outreach/cross_promo_utils.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/url_opener.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(BannerCrossPromoIcon);

namespace {
[[maybe_unused]] const bool kIconMethods =
    platform::ComponentRegistry::RegisterMethod<BannerCrossPromoIcon>("OnPress", &BannerCrossPromoIcon::OnPress);
}  // namespace

void BannerCrossPromoIcon::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_image); }

void BannerCrossPromoIcon::InitCrossPromoIcon(BannerCrossPromoManager* controller) {
    // Until SetSpriteAndUrl brings a new link, a press does nothing.
    m_url.clear();
    m_controller = platform::Ref<BannerCrossPromoManager>(controller);
    m_rect = platform::Ref<platform::RectTransform>(node()->GetComponent<platform::RectTransform>());
    node()->SetActive(true);
}

void BannerCrossPromoIcon::SetSpriteAndUrl(std::shared_ptr<platform::Sprite> sprite, std::string url) {
    // The link is stored even when there is no image component to draw on.
    if (platform::Image* image = m_image.Get()) image->SetSprite(std::move(sprite));
    m_url = std::move(url);
}

void BannerCrossPromoIcon::OnPress() {
    if (m_url.empty()) return;
    // The address is checked at the press, so whatever SetSpriteAndUrl stored passes through here
    // before it is opened.
    if (!CrossPromoUtils::IsAddressAllowed(m_url)) {
        platform::Log::Warning("banner cross promo : link not opened, not https: ", m_url);
        return;
    }
    platform::UrlOpener::OpenURL(m_url);
}

void BannerCrossPromoIcon::OnTop() {
    platform::RectTransform* rect = m_rect.Get();
    if (!rect) return;
    // With the pivot on the top edge, a y of 0 puts that edge level with the anchor; x is kept.
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
}

void BannerCrossPromoIcon::SetScale(float scale) {
    // Remembered for GetScaledWidth and GetScaledHeight: a width of 100 at scale 0.5 gives 50.
    m_scaleSize = scale;
    node()->SetLocalScale({scale, scale, 1});
}

float BannerCrossPromoIcon::GetWidth() const {
    // Gives 0 before InitCrossPromoIcon or once the rectangle is gone.
    const platform::RectTransform* rect = m_rect.Get();
    return rect ? rect->rect().width : 0;
}

float BannerCrossPromoIcon::GetHeight() const {
    const platform::RectTransform* rect = m_rect.Get();
    return rect ? rect->rect().height : 0;
}
