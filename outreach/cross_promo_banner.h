/*
 * Declares the bar's adjustable layout and its running state. The public data members go through
 * Describe and have to be set before InitView, which derives the private positions from them.
 * After that, m_timer and m_tweenShow tell whether the bar is waiting or sliding.
 */
#pragma once
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "outreach/i_cross_promo_view.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"

class BannerIcon;
namespace platform {
class RectTransform;
}  // namespace platform

// The banner bar: up to one slot per promoted app of the saved feed, sliding in from an edge.
class CrossPromoBanner : public platform::Behaviour, public ICrossPromoView {
    QLLBY_COMPONENT(CrossPromoBanner)

public:
    // m_position holds these as a plain int; a value other than top, bottom or left is laid out as
    // right.
    enum Position { top = 0, bottom = 1, left = 2, right = 3 };
    static constexpr float m_viewThick = 100;
    static constexpr float kSlideSeconds = 0.3f;

    void Describe(platform::Fields& f) override;
    CrossPromoManager* GetCrossPromoManager() const override;
    bool IsVisible() const override;
    void InitView(CrossPromoManager* manager, CrossPromoPersister* persister, bool hideAdText) override;
    void Show(int delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    void OnIconPress() override {}
    void RefreshIcons();
    float GetWidth() const;
    float GetHeight() const;
    // True only during the delay before the slide, not during the slide itself.
    bool IsWaiting() const { return m_timer.has_value(); }
    platform::Vector2 ShowPos() const { return m_showPos; }
    platform::Vector2 HidePos() const { return m_hidePos; }

    int m_position = bottom;
    std::vector<platform::Ref<BannerIcon>> m_icons;
    // Zero is replaced with 1 in InitView.
    float m_scaleSize = 1;
    float m_offset = 0;

private:
    void InitPosition();
    void RepositionIcons(int shown);
    void ShowNow();

    platform::Ref<platform::RectTransform> m_rectTransform;
    platform::Ref<CrossPromoPersister> m_persister;
    platform::Ref<CrossPromoManager> m_manager;
    std::optional<Timer> m_timer;
    platform::Vector2 m_showPos;
    // m_showPos moved outwards by one m_viewThick.
    platform::Vector2 m_hidePos;
    // The slide-in: seconds into it while it runs.
    std::optional<float> m_tweenShow;
};
