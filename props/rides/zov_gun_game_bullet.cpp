/*
 * Advances a bullet in its parent's space and runs down its life counter.
 */
#include "props/rides/zov_gun_game_bullet.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovGunGameBullet);

void ZovGunGameBullet::SimulateMoving(float dt) {
    const float a = m_angle * platform::Mathf::Deg2Rad;
    platform::Vector3 p = node()->localPosition();
    // Angle 0 flies straight up; at 90 degrees x changes by -m_speed * dt, to the left.
    p.x += -std::sin(a) * m_speed * dt;
    p.y += std::cos(a) * m_speed * dt;
    node()->SetLocalPosition(p);
    if (m_ctr > 0) m_ctr -= dt;
}
