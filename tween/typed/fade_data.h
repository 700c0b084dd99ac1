#pragma once
#include "tween/chain/tween_data.h"

namespace platform {
class Fields;
}  // namespace platform

// One step of a fade tween: an alpha.
struct FadeData {
    float m_alpha = 0;
    TweenData m_tween;

    FadeData() = default;
    FadeData(float alpha, const TweenData& tween) : m_alpha(alpha), m_tween(tween) {}
    FadeData(float alpha, float duration, Easing ease, float delay)
        : m_alpha(alpha), m_tween(TweenType::To, ease, TimeData(duration, delay)) {}

    void Describe(platform::Fields& f);
};
