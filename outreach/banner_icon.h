/*
 * Declares the banner bar's icon, which builds on the common cross promotion icon and adds a wait
 * timer, a tween player and a random source for its shaking.
 */
#pragma once
#include <memory>
#include <optional>

#include "framework/values/timer.h"
#include "outreach/cross_promo_icon.h"
#include "platform/core/vector2.h"
#include "platform/core/system_random.h"

// A forward declaration is enough for the unique_ptr member only because constructor and
// destructor are defined in the source file.
class CTweenChainer;

// A banner bar slot: shakes at random intervals of 1 to 6 s while the bar is shown.
class BannerIcon : public CrossPromoIcon {
    QLLBY_COMPONENT(BannerIcon)

public:
    BannerIcon();
    ~BannerIcon() override;
    void Describe(platform::Fields& f) override;
    void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) override;
    void UpdateIcon(float dt);
    void StartDelayAnimation();
    float GetX() const;
    float GetY() const;
    void SetPosition(platform::Vector2 pos);
    bool IsWaitingToShake() const { return m_timer.has_value(); }

    platform::Ref<platform::Node> m_adText;

private:
    // Empty both while a shake plays and when the cycle has stopped.
    std::optional<Timer> m_timer;
    std::unique_ptr<CTweenChainer> m_moveTween;
    platform::SystemRandom m_rand;
};
