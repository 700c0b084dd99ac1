#pragma once
#include "framework/values/range_data.h"

namespace platform {
class Fields;
}  // namespace platform

// The timing of one tween step; a value is drawn from each range every time the step plays.
struct TimeData {
    RangeData m_duration;  // seconds
    RangeData m_delay;     // seconds

    TimeData() = default;
    explicit TimeData(float duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(float duration, float delay) : m_duration(duration), m_delay(delay) {}
    explicit TimeData(const RangeData& duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(const RangeData& duration, const RangeData& delay) : m_duration(duration), m_delay(delay) {}

    void Describe(platform::Fields& f);
};
