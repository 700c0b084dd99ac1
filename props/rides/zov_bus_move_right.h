#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "props/rides/zov_vehicles_move.h"

class ZovDoor;

// A bus that drives right, stops once per crossing at its stop with door 0 open, and after the
// right border waits at the left one for its call button. The stop timer runs at twice the frame
// time, so a stop lasts half of m_busStopDelayTime; the stop is found where the bus's x and the
// stop's x, each cut to a whole number toward zero, are equal.
class ZovBusMoveRight : public ZovVehiclesMove {
    QLLBY_COMPONENT(ZovBusMoveRight)

public:
    static constexpr float kDoorCloseBefore = 0.5f;

    void Describe(platform::Fields& f) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;

    bool HasStopInBusStop() const { return m_hasStopInBusStop; }
    bool AtBusStop() const { return m_busStopTimer.has_value(); }

    float m_busStopXPosition = 0;
    float m_busStopDelayTime = 5;
    platform::Ref<ZovDoor> m_door;
    std::vector<platform::Ref<ZovPedestrianTrafficLight>> m_trafficLights;
    std::function<void()> m_onResetActions;

protected:
    void ReShow() override;

private:
    bool DoorOpen() const;

    std::optional<Timer> m_busStopTimer;
    bool m_hasStopInBusStop = false;
};
