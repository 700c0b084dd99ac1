#pragma once
#include <cstddef>
#include <span>

// Reading a target's values when the part behind it may be missing (an empty array).
class TweenTargetExt {
public:
    // Element i, or `fallback` when the array is shorter.
    static float At(std::span<const float> values, size_t i, float fallback = 0.0f) {
        return i < values.size() ? values[i] : fallback;
    }
};
