#pragma once
#include "tween/easing/easing.h"

// The easing curves, all in single precision. t is progress from 0 to 1 and is not clamped, so
// the overshooting curves may leave [0, 1]; callers that need a bounded value clamp it.
class CEasings {
public:
    static float GetEasing(float t, Easing easeType);

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    // Not reachable through Easing; kept for code that calls it directly.
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Back {
        static constexpr float s = 1.70158f;
        static constexpr float s2 = 2.5949094f;
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Bounce {
        static float Out(float k);
        static float InOut(float k);
    };
};
