#pragma once
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/core/system_random.h"

class MathExtensions {
public:
    // `lower` when `val` is below it, else `val` when at or below `upper`, else `upper` (so with
    // lower > upper everything not below `lower` gives `upper`). A NaN compares below every
    // number, so it clamps to `lower`.
    template <class T>
    static T Clamp(T val, T lower, T upper) {
        if (Compare(val, lower) < 0) return lower;
        if (Compare(val, upper) <= 0) return val;
        return upper;
    }

    // A new generator on every call. Its seed comes from the platform's entropy source, so two
    // made in the same instant differ and tests fix the sequence by replacing the source.
    // Next(min, max) draws from [min, max).
    static platform::SystemRandom GetRandom();

    // `count` draws in [min, max) from one generator; repeats allowed.
    static std::vector<int> GetRandomValue(int min, int max, int count);
    // Distinct values from [min, max) outside `exception`, in the order first drawn. The count is
    // clamped to the values actually available, so the draw always ends.
    static std::vector<int> GetUniqueRandomValue(int min, int max, int count,
                                                 const std::vector<int>* exception = nullptr);
    static std::vector<int> GetUniqueRandomValue(int min, int max, int count, const std::vector<int>& exception) {
        return GetUniqueRandomValue(min, max, count, &exception);
    }
    // An array of `count` entries (the count as asked, negative as 0) holding the unique values
    // first; entries past them stay 0.
    static std::vector<int> GetUniqueRandomValueArr(int min, int max, int count,
                                                    const std::vector<int>* exception = nullptr);
    static std::vector<int> GetUniqueRandomValueArr(int min, int max, int count, const std::vector<int>& exception) {
        return GetUniqueRandomValueArr(min, max, count, &exception);
    }

private:
    template <class T>
    static int Compare(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
            if (std::isnan(b)) return 1;
        }
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }
};
