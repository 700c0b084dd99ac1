#pragma once
#include "platform/core/color.h"
#include "tween/chain/tween_data.h"

namespace platform {
class Fields;
}  // namespace platform

// One step of a colour tween: RGBA.
struct ColorData {
    platform::Color m_color;
    TweenData m_tween;

    ColorData() = default;
    ColorData(const platform::Color& color, const TweenData& tween) : m_color(color), m_tween(tween) {}

    void Describe(platform::Fields& f);
};
