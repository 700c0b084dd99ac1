#pragma once
#include "platform/data/fields.h"
#include "tween/easing/easing.h"

// The timing of an interpolation. repeat: 0 runs once, n > 0 runs n + 1 times, negative loops
// without end. Arguments left out mean no delay, Linear and a single run.
struct Timing {
    float dur = 0;
    float dly = 0;
    Easing easing = Easing::Linear;
    int repeat = 0;

    Timing() = default;
    Timing(float duration, float delay, Easing ease, int repeatCount)
        : dur(duration), dly(delay), easing(ease), repeat(repeatCount) {}
    Timing(float duration, Easing ease) : dur(duration), easing(ease) {}
    Timing(float duration, float delay, Easing ease) : dur(duration), dly(delay), easing(ease) {}
    explicit Timing(float duration) : dur(duration) {}
    Timing(float duration, float delay) : dur(duration), dly(delay) {}
    Timing(float duration, int repeatCount) : dur(duration), repeat(repeatCount) {}
    Timing(const Timing& other) = default;
    Timing& operator=(const Timing& other) = default;

    void Describe(platform::Fields& f) {
        f.Field("dur", dur);
        f.Field("dly", dly);
        f.Field("easing", easing);
        f.Field("repeat", repeat);
    }
};
