/*
 * Drives a bus from the left border to the right with one halt at the stop. On arrival it stops,
 * opens its door and starts a timer; the door closes shortly before the timer ends, and StartMove
 * sends the bus on. Past the right border it starts the re-show timer, and ReShow puts it back on
 * the left and tells the listener. m_hasStopInBusStop ties this together, allowing one halt per
 * run.
 */
#include "props/rides/zov_bus_move_right.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/general/doors/zov_door.h"

QLLBY_REGISTER_COMPONENT(ZovBusMoveRight);

void ZovBusMoveRight::Describe(platform::Fields& f) {
    ZovVehiclesMove::Describe(f);
    QLLBY_FIELDS(f, m_busStopXPosition, m_busStopDelayTime, m_door, m_trafficLights);
}

void ZovBusMoveRight::OnStartGame() {
    ZovVehiclesMove::OnStartGame();
    if (ZovDoor* door = m_door.Get()) door->CloseDoor(0);
}

// Looks at the first door entry only; no door or no entries counts as closed.
bool ZovBusMoveRight::DoorOpen() const {
    ZovDoor* door = m_door.Get();
    return door && !door->m_doorDatas.empty() && door->m_doorDatas[0].m_isOpen;
}

void ZovBusMoveRight::UpdateComponent(float dt) {
    ZovVehiclesMove::UpdateComponent(dt);
    if (!Trans()) return;
    UpdateReShowTimer(dt);
    if (m_busStopTimer) {
        const bool running = m_busStopTimer->UpdateTimer(dt) && m_busStopTimer->UpdateTimer(dt);
        if (running) {
            // DoorOpen is true only when m_door is set, so the pointer needs no check of its own.
            if (m_busStopTimer->GetDeltaTime() <= kDoorCloseBefore && DoorOpen()) m_door->CloseDoor(0);
        } else {
            // The bus is still at the stop here; m_hasStopInBusStop stays true, so it isn't halted
            // again as it pulls away.
            m_busStopTimer.reset();
            StartMove();
        }
    }
    if (!m_isMoving) return;
    const float x = Trans()->localPosition().x;
    // Both values lose their fraction, so a stop at 12.5 matches any x from 12 up to, but not
    // including, 13; an exact comparison would rarely hit.
    if (!m_hasStopInBusStop && static_cast<int>(x) == static_cast<int>(m_busStopXPosition)) {
        Stop();
        if (ZovDoor* door = m_door.Get()) door->OpenDoor(0);
        m_hasStopInBusStop = true;
        m_busStopTimer.emplace(m_busStopDelayTime);
    }
    if (m_pedestrianTrafficLight.Get() && m_moveRight)
        for (const auto& l : m_trafficLights)
            if (ZovPedestrianTrafficLight* light = l.Get(); light && light->m_isWalk) TestTrafficLight(light);
    if (Trans()->localPosition().x > m_rightBorder) {
        // Puts back any overshoot, so the bus waits exactly on the border.
        SetLocalX(m_rightBorder);
        Stop();
        StartReShowTimer();
    }
}

void ZovBusMoveRight::ReShow() {
    // Cleared for the next run, or the bus would drive past the stop.
    m_hasStopInBusStop = false;
    SetLocalX(m_leftBorder);
    // Called last, so the bus is already on the left when the listener may start it again.
    if (m_onResetActions) m_onResetActions();
}
