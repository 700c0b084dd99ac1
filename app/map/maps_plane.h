#pragma once
#include <optional>

#include "framework/values/range_data.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"

class MapsPlaneParticle;

// A plane that crosses the sky of the map from one edge to the other, pausing off screen
// between flights.
class MapsPlane : public platform::Behaviour {
    QLLBY_COMPONENT(MapsPlane)

public:
    static constexpr float kBaseSpeed = 10.0f;

    void Describe(platform::Fields& f) override;

    void InitPlane();
    void UpdatePlane(float dt);
    void Run(float dt);

    bool IsRunning() const { return m_isRun; }
    bool IsPausing() const { return m_timer.has_value(); }
    float FarLeftX() const { return m_farLeftX; }
    float FarRightX() const { return m_farRightX; }
    float X() const;

    bool m_isFromRightToLeft = true;
    float m_speedMultiplier = 1;
    RangeData m_delayTime{2, 5};

private:
    void SetX(float x);

    platform::Ref<MapsPlaneParticle> m_planeParticle;
    std::optional<Timer> m_timer;
    float m_farLeftX = 0;
    float m_farRightX = 0;
    bool m_isRun = false;
};
