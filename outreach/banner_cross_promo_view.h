#pragma once
#include <optional>

#include "framework/values/timer.h"
#include "platform/core/behaviour.h"

// The promotion banner; it rotates its entries on a timer while shown.
class BannerCrossPromoView : public platform::Behaviour {
    QLLBY_COMPONENT(BannerCrossPromoView)

public:
    void Describe(platform::Fields& f) override;
    void Update() override;
    // Stops the rotation and takes the banner down.
    void Hide();
    bool IsRotating() const { return m_rotationTimer.has_value(); }
    int Shown() const { return m_shown; }

    float m_rotationTime = 5;

private:
    std::optional<Timer> m_rotationTimer;
    int m_shown = 0;
};
