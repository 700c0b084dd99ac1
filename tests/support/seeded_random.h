#pragma once
// Test scaffolding: every generator the value helpers use draws from a fixed seed.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/random.h"
#include "platform/core/system_random.h"

namespace testing_support {

// The shared generator gets a fixed seed and fresh instance generators take their seeds from a
// counter starting at kFirstSeed, so a test can rebuild the exact generator a helper used
// (SystemRandom(kFirstSeed) for the first one made in the test).
class SeededRandomTest : public ::testing::Test {
protected:
    static constexpr int kFirstSeed = 1000;

    SeededRandomTest() {
        platform::Random::InitState(1234);
        platform::SystemRandom::SetEntropySource([next = uint64_t{kFirstSeed}]() mutable { return next++; });
    }
    ~SeededRandomTest() override { platform::SystemRandom::ResetEntropySource(); }
};

}  // namespace testing_support
