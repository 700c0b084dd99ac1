/*
 * Drives a bar of promoted-app icons that waits out a delay and then slides in from one screen
 * edge. InitView has to come first: it stores the references, works out the shown and hidden
 * positions and fills the slots from the saved feed. Show then either starts the slide or sets a
 * timer, and UpdateView advances both with the time step it is given. RefreshIcons is called again
 * after a new feed is saved, and Hide cancels a pending wait or slide.
 */
#include "outreach/cross_promo_banner.h"

#include <algorithm>

#include "outreach/banner_icon.h"
#include "outreach/cross_promo_manager.h"
#include "outreach/cross_promo_persister.h"
#include "outreach/cross_promo_utils.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(CrossPromoBanner);

void CrossPromoBanner::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_position, m_icons, m_scaleSize, m_offset); }

CrossPromoManager* CrossPromoBanner::GetCrossPromoManager() const { return m_manager.Get(); }

bool CrossPromoBanner::IsVisible() const { return node()->activeSelf(); }

// The order matters: Hide parks the rect at m_hidePos, which InitPosition computes, and
// RefreshIcons lays the slots out by their scaled size, which InitCrossPromoIcon sets.
void CrossPromoBanner::InitView(CrossPromoManager* manager, CrossPromoPersister* persister, bool hideAdText) {
    m_manager = platform::Ref<CrossPromoManager>(manager);
    m_persister = platform::Ref<CrossPromoPersister>(persister);
    m_rectTransform = platform::Ref<platform::RectTransform>(node()->GetComponent<platform::RectTransform>());
    if (m_scaleSize == 0) m_scaleSize = 1;
    InitPosition();
    for (const auto& icon : m_icons)
        if (BannerIcon* slot = icon.Get()) slot->InitCrossPromoIcon(this, m_scaleSize, hideAdText);
    m_timer.reset();
    Hide();
    RefreshIcons();
}

void CrossPromoBanner::InitPosition() {
    platform::RectTransform* rect = m_rectTransform.Get();
    if (!rect) return;
    // Read before the rect is moved below, since the position found here is where the slide ends.
    m_showPos = rect->anchoredPosition();
    m_hidePos = m_showPos;
    if (m_position == top || m_position == bottom) {
        const float y = m_position == top ? 1.0f : 0.0f;
        rect->SetAnchors({0, y}, {1, y});
        rect->SetPivot({0.5f, y});
        rect->SetSizeDelta({rect->sizeDelta().x, m_viewThick});
        // One bar thickness out past the edge: a bottom bar shown at y 0 hides at y -100.
        m_hidePos.y += m_position == top ? m_viewThick : -m_viewThick;
    } else {
        const float x = m_position == left ? 0.0f : 1.0f;
        rect->SetAnchors({x, 0}, {x, 1});
        rect->SetPivot({x, 0.5f});
        rect->SetSizeDelta({m_viewThick, 0});
        m_hidePos.x += m_position == left ? -m_viewThick : m_viewThick;
    }
    rect->SetAnchoredPosition(m_hidePos);
}

void CrossPromoBanner::Show(int delay) {
    // A wait already running stands, so a second call neither restarts nor shortens it.
    if (m_timer) return;
    if (delay <= 0) return ShowNow();
    m_timer.emplace(delay);
}

void CrossPromoBanner::ShowNow() {
    node()->SetActive(true);
    if (platform::RectTransform* rect = m_rectTransform.Get()) rect->SetAnchoredPosition(m_hidePos);
    m_tweenShow = 0.0f;
    for (const auto& icon : m_icons)
        if (BannerIcon* slot = icon.Get()) slot->StartDelayAnimation();
}

void CrossPromoBanner::Hide() {
    m_timer.reset();
    m_tweenShow.reset();
    node()->SetActive(false);
    if (platform::RectTransform* rect = m_rectTransform.Get()) rect->SetAnchoredPosition(m_hidePos);
}

void CrossPromoBanner::UpdateView(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        ShowNow();
    }
    if (m_tweenShow) {
        *m_tweenShow += dt;
        const float t = std::min(1.0f, *m_tweenShow / kSlideSeconds);
        // Halfway through the time, at 0.15 s, t is 0.5 and eased is already 0.75.
        const float eased = t * (2 - t);  // out-quad
        if (platform::RectTransform* rect = m_rectTransform.Get())
            rect->SetAnchoredPosition(m_hidePos + (m_showPos - m_hidePos) * eased);
        if (t >= 1) m_tweenShow.reset();
    }
    for (const auto& icon : m_icons)
        if (BannerIcon* slot = icon.Get()) slot->UpdateIcon(dt);
}

void CrossPromoBanner::RefreshIcons() {
    // Slots beyond the feed's length, or without a cached image, stay hidden after this.
    for (const auto& icon : m_icons)
        if (BannerIcon* slot = icon.Get()) slot->Hide();
    const CrossPromoPersister* persister = m_persister.Get();
    if (!persister) return;
    const auto& banners = persister->StoredData().banners;
    const int shown = static_cast<int>(std::min(banners.size(), m_icons.size()));
    for (int i = 0; i < shown; ++i) {
        BannerIcon* slot = m_icons[static_cast<size_t>(i)].Get();
        const IconData& entry = banners[static_cast<size_t>(i)];
        auto sprite = CrossPromoUtils::LoadSprite(CrossPromoUtils::kCrossPromoFolder, entry.img);
        if (!slot || !sprite) continue;
        slot->SetSpriteAndUrl(std::move(sprite), entry.url);
        slot->Show();
    }
    // The count is of entries, not of loaded images, so a slot left hidden still keeps its place
    // in the row.
    RepositionIcons(shown);
}

void CrossPromoBanner::RepositionIcons(int n) {
    if (n <= 0) return;  // a bar without slots or banners lays out nothing
    const BannerIcon* first = m_icons.front().Get();
    if (!first) return;
    const bool across = m_position == top || m_position == bottom;
    const float length = across ? GetWidth() : GetHeight();
    const float s = across ? first->GetScaledWidth() : first->GetScaledHeight();
    const float h = (across ? first->GetScaledHeight() : first->GetScaledWidth()) / 2;
    const float o = m_offset * m_scaleSize;
    // Equal gaps before, between and after the icons: a length of 640 with three icons of 100
    // leaves 340 for four gaps, 85 each, and the centres fall at -185, 0 and 185.
    const float gap = (length - s * static_cast<float>(n)) / static_cast<float>(n + 1);
    const float half = m_viewThick / 2;
    // Offset of the icon's centre from the bar's middle line. The icon starts flush with the
    // screen-edge side, and a positive m_offset moves it inwards: with h 40 and o 5 a bottom bar
    // gives -50 + 40 + 5 = -5, and a top bar gives 5.
    const float side = (m_position == bottom || m_position == left) ? -half + h + o : half - h - o;
    for (int k = 0; k < n; ++k) {
        BannerIcon* slot = m_icons[static_cast<size_t>(k)].Get();
        if (!slot) continue;
        const float along = -length / 2 + gap + s / 2 + static_cast<float>(k) * (s + gap);
        slot->SetPosition(across ? platform::Vector2{along, side} : platform::Vector2{side, along});
    }
}

float CrossPromoBanner::GetWidth() const {
    const platform::RectTransform* rect = m_rectTransform.Get();
    return rect ? rect->rect().width : 0;
}

float CrossPromoBanner::GetHeight() const {
    const platform::RectTransform* rect = m_rectTransform.Get();
    return rect ? rect->rect().height : 0;
}
