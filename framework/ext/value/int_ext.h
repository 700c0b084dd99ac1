#pragma once
#include <functional>
#include <span>
#include <string>

class IntExt {
public:
    static bool ToBool(int candidate) { return candidate != 0; }
    // each(i) for i = 0 to val - 1, when `each` is given.
    static void Loop(int val, const std::function<void(int)>& each);
    // each(i) for i = val - 1 down to 0, when `each` is given: Loop's indexes in reverse, the way
    // ListExt::LoopReverse walks a list.
    static void LoopReverse(int val, const std::function<void(int)>& each);
    static bool IsWithin(int val, int lower, int upper) { return lower <= val && val <= upper; }
    // -i; the most negative value stays itself (two's complement wrap, never undefined).
    static int Flip(int i);
    // The element nearest to `candidate`; ties keep the earlier one. Empty throws out_of_range.
    static int GetNearestPointi(int candidate, std::span<const int> list);
    // "m:ss" of the time within the hour: whole hours are dropped, so 65 and 3665 both give
    // "1:05". Negative values keep their signs as the remainders give them ("-1:-05").
    static std::string SecToString(int sec);
    // Exactly one bit of the 32-bit pattern set: 0 is not one, the most negative value is.
    static bool IsPowerOfTwo(int x);
    // The highest power of two strictly below `v` (10 → 8, 8 → 4, 2 and 1 → 0); 0 for v <= 0.
    static int PrevPowerOfTwo(int v);
};
