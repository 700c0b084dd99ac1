/*
 * Blends a 2D point along the straight line between its end points, with one clamped progress for
 * both axes.
 */
#pragma once
#include "platform/core/vector2.h"
#include "tween/easing/interpolation_base.h"

class InterpolationVec2 : public InterpolationBase<platform::Vector2> {
public:
    InterpolationVec2(const Timing& timing, platform::Vector2 from, platform::Vector2 to, bool autoPlay)
        : InterpolationBase(timing, from, to, autoPlay) {}
    // Linear, no delay, no repeat, started at once.
    InterpolationVec2(platform::Vector2 from, platform::Vector2 to, float duration)
        : InterpolationBase(Timing(duration), from, to, true) {}

    // From (0, 10) to (4, 20), progress 0.5 gives (2, 15); an overshooting curve stops at the end
    // point.
    platform::Vector2 Lerp() override {
        const float e = Eased();
        return {_from.x + (_to.x - _from.x) * e, _from.y + (_to.y - _from.y) * e};
    }
};
