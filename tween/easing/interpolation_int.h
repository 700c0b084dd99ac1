#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "tween/easing/interpolation_base.h"

class InterpolationInt : public InterpolationBase<int> {
public:
    InterpolationInt(const Timing& timing, int from, int to, bool autoPlay)
        : InterpolationBase(timing, from, to, autoPlay) {}

    // Worked in single precision and truncated toward zero (0 to 3 at 0.99 gives 2); values past
    // the int range saturate.
    int Lerp() override {
        const float v = std::trunc(static_cast<float>(_to - static_cast<int64_t>(_from)) * Eased() + static_cast<float>(_from));
        if (!(v < 2147483648.0f)) return std::numeric_limits<int>::max();
        if (v < -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
};
