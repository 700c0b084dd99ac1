#pragma once
#include "platform/core/behaviour.h"

// A bullet of the shooting gallery: it flies along its own up direction for one second.
class ZovGunGameBullet : public platform::Behaviour {
    QLLBY_COMPONENT(ZovGunGameBullet)

public:
    static constexpr float kLife = 1.0f;

    void Init() { m_ctr = kLife; }
    void SetAngle(float degrees) { m_angle = degrees; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetHit() { m_ctr = 0; }
    bool IsObsolate() const { return m_ctr <= 0; }
    void SimulateMoving(float dt);

    float m_ctr = 0;
    float m_speed = 0;
    float m_angle = 0;
};
