/*
 * Walks SplitMix64 through known outputs for two seeds, comparing Next() call by call, so the
 * order of outputs counts as much as their values.
 */
#include "platform/core/split_mix64.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The published reference outputs.
TEST(SplitMix64Test, MatchesTheReferenceSequence) {
    struct Case {
        uint64_t seed;
        std::vector<uint64_t> expected;
    };
    const Case cases[] = {
        {0, {0xe220a8397b1dcdafull, 0x6e789e6aa1b965f4ull, 0x06c45d188009454full, 0xf88bb8a8724c81ecull}},
        {1234567, {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull}},
    };
    for (const Case& c : cases) {
        // A new generator per case starts each sequence at its first output.
        SplitMix64 mix(c.seed);
        for (uint64_t want : c.expected) EXPECT_EQ(mix.Next(), want) << "seed " << c.seed;
    }
}

}  // namespace
}  // namespace platform
