/*
 * Holds how one tween step runs: whether its value is absolute or relative, its easing and its
 * timing. The shorter constructors leave the rest at the member defaults, so a step given only a
 * TimeData is a linear To.
 */
#pragma once
#include "framework/values/time_data.h"
#include "tween/chain/tween_type.h"
#include "tween/easing/easing.h"

namespace platform {
class Fields;
}  // namespace platform

// The settings of one tween step.
struct TweenData {
    TweenType m_tweenType = TweenType::To;
    Easing m_easeType = Easing::Linear;
    TimeData m_timeData;

    TweenData() = default;
    TweenData(TweenType tweenType, Easing easeType, const TimeData& timeData)
        : m_tweenType(tweenType), m_easeType(easeType), m_timeData(timeData) {}
    TweenData(Easing easeType, const TimeData& timeData) : m_easeType(easeType), m_timeData(timeData) {}
    explicit TweenData(const TimeData& timeData) : m_timeData(timeData) {}

    void Describe(platform::Fields& f);
};
