#pragma once
#include "framework/values/range_data.h"
#include "platform/core/vector2.h"
#include "tween/chain/tween_data.h"

namespace platform {
class Fields;
}  // namespace platform

// One step of a move tween: a 2D position to go To or By.
struct MoveData {
    platform::Vector2 m_pos;
    TweenData m_tween;

    MoveData() = default;
    MoveData(platform::Vector2 pos, const TweenData& tween) : m_pos(pos), m_tween(tween) {}
    MoveData(platform::Vector2 pos, float duration, TweenType tweenType, Easing ease, float delay)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(duration, delay)) {}
    // No delay; the duration is drawn from the range each time the step plays.
    MoveData(platform::Vector2 pos, const RangeData& duration, TweenType tweenType, Easing ease)
        : m_pos(pos), m_tween(tweenType, ease, TimeData(duration)) {}

    void Describe(platform::Fields& f);
};
