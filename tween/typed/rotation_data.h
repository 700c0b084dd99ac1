#pragma once
#include "tween/chain/tween_data.h"

namespace platform {
class Fields;
}  // namespace platform

// One step of a rotation tween: degrees about z.
struct RotationData {
    float m_rotation = 0;
    TweenData m_tween;

    RotationData() = default;
    RotationData(float rot, const TweenData& tween) : m_rotation(rot), m_tween(tween) {}
    RotationData(float rot, float duration, Easing ease, float delay)
        : m_rotation(rot), m_tween(TweenType::To, ease, TimeData(duration, delay)) {}

    void Describe(platform::Fields& f);
};
