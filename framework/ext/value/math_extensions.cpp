/*
 * Draws random integers from half-open ranges, with or without repeats. Each drawing call takes
 * one fresh generator from GetRandom and uses it for all its draws. The array form builds on the
 * unique form and pads its result with zeros.
 */
#include "framework/ext/value/math_extensions.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

platform::SystemRandom MathExtensions::GetRandom() { return platform::SystemRandom(); }

std::vector<int> MathExtensions::GetRandomValue(int min, int max, int count) {
    std::vector<int> out;
    if (count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    platform::SystemRandom random = GetRandom();
    for (int i = 0; i < count; ++i) out.push_back(random.Next(min, max));
    return out;
}

std::vector<int> MathExtensions::GetUniqueRandomValue(int min, int max, int count, const std::vector<int>* exception) {
    platform::SystemRandom random = GetRandom();
    std::unordered_set<int> excluded;
    // Only exceptions inside the range enter the set, each once, so its size can be subtracted
    // from the width: [0, 5) with {1, 1, 9} leaves 4 values.
    if (exception)
        for (int e : *exception)
            if (e >= min && e < max) excluded.insert(e);
    // Subtracted in 64 bits because a wide range overflows int; an empty or reversed range gives
    // 0, so nothing is drawn.
    const int64_t width = max > min ? static_cast<int64_t>(max) - min : 0;
    const int64_t available = width - static_cast<int64_t>(excluded.size());
    const int wanted = static_cast<int>(std::clamp<int64_t>(count, 0, available));

    std::vector<int> out;
    out.reserve(static_cast<size_t>(wanted));
    std::unordered_set<int> taken;
    while (static_cast<int>(out.size()) < wanted) {
        const int v = random.Next(min, max);
        if (excluded.count(v) || !taken.insert(v).second) continue;
        out.push_back(v);
    }
    return out;
}

std::vector<int> MathExtensions::GetUniqueRandomValueArr(int min, int max, int count,
                                                         const std::vector<int>* exception) {
    std::vector<int> out(static_cast<size_t>(std::max(count, 0)), 0);
    const std::vector<int> values = GetUniqueRandomValue(min, max, count, exception);
    std::copy(values.begin(), values.end(), out.begin());
    return out;
}
