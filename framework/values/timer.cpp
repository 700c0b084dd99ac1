/*
 * Runs a timer whose whole state sits in m_data.
 */
#include "framework/values/timer.h"

#include "platform/core/mathf.h"
#include "platform/data/fields.h"

bool Timer::UpdateTimer(float dT) {
    m_data.Cur += m_data.Multiplier * dT;
    return m_data.Cur <= m_data.Max;
}

// An overrun is lost: with Max 5, a Cur of 7 given back 1 becomes 5, not 6.
void Timer::AddTime(float time) { m_data.Cur = platform::Mathf::Clamp(m_data.Cur - time, 0.0f, m_data.Max); }

float Timer::GetPercentage() const {
    // The negated test also catches a NaN Max.
    if (!(m_data.Max > 0.0f)) return 1.0f;
    return m_data.Cur / m_data.Max;
}

void Timer::Describe(platform::Fields& f) { f.Field("m_data", m_data); }
