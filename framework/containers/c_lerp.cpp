#include "framework/containers/c_lerp.h"

#include "platform/core/mathf.h"

CLerp::CLerp(platform::Vector2 start, platform::Vector2 end, float duration)
    : m_start(start), m_end(end), m_duration(duration) {
    Replay();
}

void CLerp::Replay() { m_timer.emplace(m_duration); }

bool CLerp::IsLerping(float dt, platform::Vector2& cur) {
    if (!m_timer) {
        cur = {0, 0};
        return false;
    }
    if (!m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        cur = m_end;
        return true;
    }
    // GetPercentage reads 1 for a duration of 0 or less, never a division by zero.
    cur = m_start + (m_end - m_start) * platform::Mathf::Clamp01(m_timer->GetPercentage());
    return true;
}
