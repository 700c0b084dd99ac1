#include "platform/core/system_random.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <random>
#include <utility>

#include "platform/core/split_mix64.h"

namespace platform {

namespace {

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Reading the device costs a system call or more, and generators are made per object, so it is
// read once per process; the counter and the clock keep later generators apart.
uint64_t DeviceSeed() {
    static const uint64_t seed = [] {
        try {
            std::random_device device;
            return (static_cast<uint64_t>(device()) << 32) ^ device();
        } catch (...) {
            return uint64_t{0};  // no device: the counter and the clock still separate generators
        }
    }();
    return seed;
}

uint64_t DefaultEntropy() {
    static std::atomic<uint64_t> counter{0};
    // random_device alone may be a fixed sequence on some targets; the counter and the clock
    // keep two generators made back to back apart even then.
    uint64_t mix = counter.fetch_add(1, std::memory_order_relaxed) * 0xD1B54A32D192ED03ull;
    mix ^= DeviceSeed();
    mix ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix64(mix).Next();
}

std::function<uint64_t()>& Source() {
    static std::function<uint64_t()> source = DefaultEntropy;
    return source;
}

}  // namespace

SystemRandom::SystemRandom() { Seed(Source() ? Source()() : DefaultEntropy()); }

SystemRandom::SystemRandom(int seed) { Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed))); }

void SystemRandom::SetEntropySource(std::function<uint64_t()> source) {
    Source() = source ? std::move(source) : DefaultEntropy;
}

void SystemRandom::ResetEntropySource() { Source() = DefaultEntropy; }

void SystemRandom::Seed(uint64_t seed) {
    SplitMix64 mix(seed);
    for (uint64_t& word : s_) word = mix.Next();
}

uint64_t SystemRandom::NextBits() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t SystemRandom::Bounded(uint64_t range) {
    // Reject the top partial block so every value is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t x = NextBits();
    while (x >= limit) x = NextBits();
    return x % range;
}

int SystemRandom::Next() { return static_cast<int>(Bounded(static_cast<uint64_t>(INT_MAX))); }

int SystemRandom::Next(int max) { return Next(0, max); }

int SystemRandom::Next(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Bounded(span)));
}

double SystemRandom::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

}  // namespace platform
