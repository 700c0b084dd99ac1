#pragma once
#include "framework/values/time_data.h"
#include "platform/data/fields.h"
#include "tween/easing/easing.h"
#include "tween/chain/tween_type.h"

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

    void Describe(platform::Fields& f) {
        f.Field("m_tweenType", m_tweenType);
        f.Field("m_easeType", m_easeType);
        f.Field("m_timeData", m_timeData);
    }
};
