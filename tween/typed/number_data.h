#pragma once
#include "framework/values/time_data.h"
#include "platform/data/fields.h"
#include "tween/easing/easing.h"

// A number tween runs from m_from to m_to; the target's value is never read.
struct NumberData {
    float m_from = 0;
    float m_to = 0;
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    NumberData() = default;
    NumberData(float from, float to, Easing easeType, const TimeData& timeData)
        : m_from(from), m_to(to), m_easeType(easeType), m_timeData(timeData) {}

    void Describe(platform::Fields& f) {
        f.Field("m_from", m_from);
        f.Field("m_to", m_to);
        f.Field("m_easeType", m_easeType);
        f.Field("m_timeData", m_timeData);
    }
};
