#pragma once
#include <cstdint>

namespace platform {

// SplitMix64: turns one seed into well-spread 64-bit words, used to fill the state of the
// bigger generators so that nearby seeds still start far apart.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t Next();

private:
    uint64_t state_;
};

}  // namespace platform
