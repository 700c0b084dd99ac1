#pragma once
#include <vector>

#include "props/nature/zov_pest.h"

// A pest that flies in from a direction and flies off in another.
class ZovPestFlying : public ZovPest {
    QLLBY_COMPONENT(ZovPestFlying)

public:
    static constexpr float kFlightDistance = 3.0f;
    static constexpr float kFlightTime = 1.2f;

    void Describe(platform::Fields& f) override;
    void Spawn() override;
    void Dismiss() override;

    // Degrees, counter-clockwise from +x, seen from the pest's home.
    float m_arivalAngle = 45;
    float m_leavingAngle = 135;
    float m_angleRange = 35;

private:
    platform::Vector2 Direction(float angle);
    // The curve's inner points, closing in on home when arriving, drawing away when leaving.
    std::vector<platform::Vector2> CurvePoints(platform::Vector2 home, float angle, bool arriving);
};
