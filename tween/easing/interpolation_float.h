/*
 * Blends a single number over an eased run whose clock and end points live in the base class.
 */
#pragma once
#include "tween/easing/interpolation_base.h"

class InterpolationFloat : public InterpolationBase<float> {
public:
    InterpolationFloat(const Timing& timing, float from, float to, bool autoPlay)
        : InterpolationBase(timing, from, to, autoPlay) {}
    // Linear, no delay, no repeat, started at once.
    InterpolationFloat(float from, float to, float duration)
        : InterpolationBase(Timing(duration), from, to, true) {}

    // From 10 to 20, progress 0.25 gives 12.5, and an overshoot to 1.1 still gives 20.
    float Lerp() override { return _from + (_to - _from) * Eased(); }
};
