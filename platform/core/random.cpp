#include "platform/core/random.h"

#include <algorithm>
#include <chrono>

#include "platform/core/split_mix64.h"

namespace platform {

namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

struct State {
    uint32_t s[4];

    void Seed(uint64_t seed) {
        SplitMix64 mix(seed);
        const uint64_t a = mix.Next();
        const uint64_t b = mix.Next();
        s[0] = static_cast<uint32_t>(a);
        s[1] = static_cast<uint32_t>(a >> 32);
        s[2] = static_cast<uint32_t>(b);
        s[3] = static_cast<uint32_t>(b >> 32);
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;  // all-zero state would stick at zero
    }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

State& Shared() {
    static State state = [] {
        State st{};
        const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
        const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
        st.Seed(static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(mono) << 17));
        return st;
    }();
    return state;
}

// Unbiased draw in [0, range) for range >= 1 (Lemire's multiply-and-reject).
uint32_t Bounded(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(Shared().Next()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(Shared().Next()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(uint32_t seed) { Shared().Seed(seed); }

uint32_t Random::NextUInt() { return Shared().Next(); }

int Random::Range(int a, int b) {
    if (a == b) return a;
    // int64 so the span of INT_MIN..INT_MAX does not overflow; it always fits in 32 bits.
    if (b > a) {
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(static_cast<int64_t>(a) + Bounded(span));
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(static_cast<int64_t>(b) + 1 + Bounded(span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 so both 0 and 1 can come out, each step exact in a float.
    constexpr float kMax = 16777215.0f;
    return static_cast<float>(Shared().Next() >> 8) / kMax;
}

float Random::Range(float a, float b) {
    const float t = Value();
    const float v = a + (b - a) * t;
    // Rounding in a + (b - a) * t can step one ulp past an end.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace platform
