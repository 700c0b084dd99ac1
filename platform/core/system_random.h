#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// An instance generator (xoshiro256**) for code that keeps its own stream, such as a shuffle.
// A default-built one takes its seed from the entropy source; the default source mixes
// std::random_device with a process-wide counter, so two generators made in the same instant
// never share a sequence. Tests swap the source for a fixed sequence of seeds.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int seed);

    int Next();                  // [0, INT_MAX)
    int Next(int max);           // [0, max); 0 when max <= 0
    int Next(int min, int max);  // [min, max); min when max <= min
    double NextDouble();         // [0, 1)

    static void SetEntropySource(std::function<uint64_t()> source);
    static void ResetEntropySource();

private:
    void Seed(uint64_t seed);
    uint64_t NextBits();
    uint64_t Bounded(uint64_t range);  // [0, range), range >= 1

    uint64_t s_[4];
};

}  // namespace platform
