/*
 * Adds a repeating shake to a cross promotion icon. StartDelayAnimation sets a random wait,
 * UpdateIcon counts it down and plays one of two tweens, and the tween's end starts the next wait
 * while the bar is visible. InitCrossPromoIcon must come first, as it creates the tween player and
 * the random source.
 */
#include "outreach/banner_icon.h"

#include "framework/ext/value/math_extensions.h"
#include "outreach/i_cross_promo_view.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tween/chain/c_tween_chainer.h"

QLLBY_REGISTER_COMPONENT(BannerIcon);

namespace {
// The cast selects the form of OnPress without arguments, in case the name is overloaded.
[[maybe_unused]] const bool kBannerIconMethods =
    platform::ComponentRegistry::RegisterMethod<BannerIcon>("OnPress", static_cast<void (BannerIcon::*)()>(&BannerIcon::OnPress));
}  // namespace

BannerIcon::BannerIcon() = default;
// Defined here, where CTweenChainer is a complete type, as the unique_ptr needs that to delete it.
BannerIcon::~BannerIcon() = default;

void BannerIcon::Describe(platform::Fields& f) {
    CrossPromoIcon::Describe(f);
    QLLBY_FIELDS(f, m_adText);
}

void BannerIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) {
    CrossPromoIcon::InitCrossPromoIcon(controller, scaleSize, hideAdText);
    m_moveTween = std::make_unique<CTweenChainer>();
    if (platform::RectTransform* holder = m_placeHolder.Get()) m_moveTween->Add(holder->node(), true);
    m_rand = MathExtensions::GetRandom();
    platform::Node* label = m_adText.Get();
    // Despite its name, hideAdText hides nothing here: the label stays, is relabelled and gets a
    // size of 40 by 30.
    if (!hideAdText || !label) return;
    if (label->childCount() > 0)
        if (auto* text = label->GetChild(0)->GetComponent<platform::Text>()) text->SetText("New!");
    if (auto* rect = label->GetComponent<platform::RectTransform>()) rect->SetSizeDelta({40, 30});
}

void BannerIcon::StartDelayAnimation() {
    // A repeated call keeps the wait already running.
    if (m_timer) return;
    // The upper bound is excluded, giving 1 to 6.
    m_timer.emplace(m_rand.Next(1, 7));
}

void BannerIcon::UpdateIcon(float dt) {
    // Advanced even without a timer, because the timer is empty while a shake plays.
    if (m_moveTween) m_moveTween->Update(dt);
    if (!m_timer || m_timer->UpdateTimer(dt)) return;
    m_timer.reset();
    if (!m_moveTween) return;
    platform::Ref<BannerIcon> self(this);
    m_moveTween->PlayExistingTween(m_rand.Next(1, 3) == 1 ? "tw_shake1" : "tw_shake2", [self] {
        // The tween may outlive the icon, so the callback holds a checked reference. If the bar is
        // hidden by now, the cycle stops until StartDelayAnimation is called again.
        if (self && self->m_controller && self->m_controller->IsVisible()) self->StartDelayAnimation();
    });
}

float BannerIcon::GetX() const {
    const platform::RectTransform* rect = m_rect.Get();
    return rect ? rect->anchoredPosition().x : 0;
}

float BannerIcon::GetY() const {
    const platform::RectTransform* rect = m_rect.Get();
    return rect ? rect->anchoredPosition().y : 0;
}

void BannerIcon::SetPosition(platform::Vector2 pos) {
    if (platform::RectTransform* rect = m_rect.Get()) rect->SetAnchoredPosition(pos);
}
