/*
 * Holds one icon's image and link and handles its press. InitCrossPromoIcon ties it to a view and
 * sets the scale, SetSpriteAndUrl gives it an entry, and a press tries the link and then reports
 * to the view. The view is kept as a raw pointer, so it must live as long as the icon can be
 * pressed.
 */
#include "outreach/cross_promo_icon.h"

#include "outreach/cross_promo_utils.h"
#include "outreach/i_cross_promo_view.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/fields.h"
#include "platform/device/url_opener.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void CrossPromoIcon::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_image, m_placeHolder); }

void CrossPromoIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool) {
    // Until SetSpriteAndUrl supplies a link, a press opens nothing but still reaches the view.
    m_url.clear();
    m_controller = controller;
    m_rect = platform::Ref<platform::RectTransform>(node()->GetComponent<platform::RectTransform>());
    node()->SetLocalScale({scaleSize, scaleSize, 1});
    m_scaleSize = scaleSize;
}

void CrossPromoIcon::SetSpriteAndUrl(std::shared_ptr<platform::Sprite> sprite, std::string url) {
    if (platform::Image* image = m_image.Get()) image->SetSprite(std::move(sprite));
    m_url = std::move(url);
}

void CrossPromoIcon::OnPress() { OpenURL(); }

void CrossPromoIcon::OpenURL() {
    if (!m_url.empty()) {
        if (CrossPromoUtils::IsAddressAllowed(m_url))
            platform::UrlOpener::OpenURL(m_url);
        else
            platform::Log::Warning("cross promo : link not opened, not https: ", m_url);
    }
    // Comes last because the popup answers by moving its icon to the next entry, which replaces
    // m_url.
    if (m_controller) m_controller->OnIconPress();
}

void CrossPromoIcon::Show() { node()->SetActive(true); }
void CrossPromoIcon::Hide() { node()->SetActive(false); }

float CrossPromoIcon::GetWidth() const {
    const platform::RectTransform* rect = m_rect.Get();
    return rect ? rect->rect().width : 0;
}

float CrossPromoIcon::GetHeight() const {
    const platform::RectTransform* rect = m_rect.Get();
    return rect ? rect->rect().height : 0;
}
