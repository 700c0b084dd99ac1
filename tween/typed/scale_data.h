#pragma once
#include "platform/core/vector2.h"
#include "tween/chain/tween_data.h"

namespace platform {
class Fields;
}  // namespace platform

// One step of a scale tween: x and y scale.
struct ScaleData {
    platform::Vector2 m_scale;
    TweenData m_tween;

    ScaleData() = default;
    ScaleData(platform::Vector2 scale, const TweenData& tween) : m_scale(scale), m_tween(tween) {}
    ScaleData(platform::Vector2 scale, float duration, Easing ease, float delay)
        : m_scale(scale), m_tween(TweenType::To, ease, TimeData(duration, delay)) {}

    void Describe(platform::Fields& f);
};
