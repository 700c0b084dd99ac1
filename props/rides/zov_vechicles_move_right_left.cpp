/*
 * Each frame the base class drives the vehicle first, then this code tests the light and clamps
 * local x at the border ahead. Reaching a border turns the direction for the next leg and parks
 * the vehicle.
 */
#include "props/rides/zov_vechicles_move_right_left.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovVechiclesMoveRightLeft);

void ZovVechiclesMoveRightLeft::UpdateComponent(float dt) {
    ZovVehiclesMove::UpdateComponent(dt);
    if (!Trans()) return;
    UpdateReShowTimer(dt);
    if (!m_isMoving) return;
    if (ZovPedestrianTrafficLight* light = m_pedestrianTrafficLight.Get(); light && light->m_isWalk)
        TestTrafficLight(light);
    const float x = Trans()->localPosition().x;
    if (m_moveRight && x > m_rightBorder) {
        SetLocalX(m_rightBorder);
        m_moveRight = false;
        Stop();
    } else if (!m_moveRight && x < m_leftBorder) {
        SetLocalX(m_leftBorder);
        m_moveRight = true;
        Stop();
        // Must follow Stop: with no delay ReShow runs inside this call and sets the vehicle moving
        // again.
        StartReShowTimer();
    }
}

// Comes in with its own start sound: a carriage or a bus never sounds like a car.
void ZovVechiclesMoveRightLeft::ReShow() {
    SetLocalX(m_leftBorder);
    m_moveRight = true;
    StartMove();
}
