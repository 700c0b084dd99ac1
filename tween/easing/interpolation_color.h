/*
 * Blends a colour from start to end over an eased run, moving red, green, blue and alpha along
 * independent straight lines that share one clamped progress.
 */
#pragma once
#include "platform/core/color.h"
#include "tween/easing/interpolation_base.h"

class InterpolationColor : public InterpolationBase<platform::Color> {
public:
    InterpolationColor(const Timing& timing, platform::Color from, platform::Color to, bool autoPlay)
        : InterpolationBase(timing, from, to, autoPlay) {}

    platform::Color Lerp() override {
        const float e = Eased();
        return {_from.r + (_to.r - _from.r) * e, _from.g + (_to.g - _from.g) * e, _from.b + (_to.b - _from.b) * e,
                _from.a + (_to.a - _from.a) * e};
    }
};
