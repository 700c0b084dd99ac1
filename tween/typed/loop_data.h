#pragma once
#include <cstdint>

#include "tween/typed/loop.h"

namespace platform {
class Fields;
}  // namespace platform

// 0 plays a chain once, n > 0 plays it n more times, a negative count loops without end.
struct LoopData {
    int32_t m_loopCount = 0;
    Loop m_loopType = Loop::Restart;

    LoopData() = default;
    explicit LoopData(int32_t count) : m_loopCount(count) {}
    LoopData(int32_t count, Loop loopType) : m_loopCount(count), m_loopType(loopType) {}

    void Describe(platform::Fields& f);
};
