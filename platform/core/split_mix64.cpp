/*
 * Steps the state by an odd constant, visiting all 2^64 values, then scrambles a copy.
 */
#include "platform/core/split_mix64.h"

namespace platform {

uint64_t SplitMix64::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace platform
