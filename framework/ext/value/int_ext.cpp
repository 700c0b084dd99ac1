#include "framework/ext/value/int_ext.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

void IntExt::Loop(int val, const std::function<void(int)>& each) {
    if (!each) return;
    for (int i = 0; i < val; ++i) each(i);
}

void IntExt::LoopReverse(int val, const std::function<void(int)>& each) {
    if (!each) return;
    for (int i = val - 1; i >= 0; --i) each(i);
}

int IntExt::Flip(int i) { return static_cast<int>(0u - static_cast<uint32_t>(i)); }

int IntExt::GetNearestPointi(int candidate, std::span<const int> list) {
    if (list.empty()) throw std::out_of_range("IntExt::GetNearestPointi: empty list");
    const auto distance = [candidate](int v) { return std::llabs(static_cast<int64_t>(v) - candidate); };
    int best = list[0];
    for (int v : list)
        if (distance(v) < distance(best)) best = v;
    return best;
}

std::string IntExt::SecToString(int sec) {
    const int minutes = (sec % 3600) / 60;
    const int seconds = sec % 60;
    // "00" keeps the sign in front of the two digits: -5 → "-05".
    char text[32];
    std::snprintf(text, sizeof text, "%d:%s%02d", minutes, seconds < 0 ? "-" : "", seconds < 0 ? -seconds : seconds);
    return text;
}

bool IntExt::IsPowerOfTwo(int x) { return std::popcount(static_cast<uint32_t>(x)) == 1; }

int IntExt::PrevPowerOfTwo(int v) {
    // Every negative value, the most negative included, has no power of two below it; handling
    // them here keeps the decrement below from overflowing.
    if (v <= 0) return 0;
    while (IsPowerOfTwo(v)) --v;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v - (v >> 1);
}
