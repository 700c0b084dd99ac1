#pragma once
#include <cstdint>

namespace platform {

// The shared game generator (xoshiro128**). Seeded from the clock at start-up; tests call
// InitState so every run draws the same sequence. Single-threaded: call from the main thread.
class Random {
public:
    static void InitState(uint32_t seed);

    // [a, b). a when a == b; for b < a a value in (b, a], mirroring the usual engine.
    static int Range(int a, int b);
    // [a, b] inclusive, in either order.
    static float Range(float a, float b);
    // [0, 1] inclusive.
    static float Value();

    // Raw 32 random bits, for callers that need their own mapping.
    static uint32_t NextUInt();
};

}  // namespace platform
