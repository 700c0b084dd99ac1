#pragma once
// The wall and monotonic clocks held at test values that move only with game time, so that waits
// read from the clocks (the loading cover's 2 s) pass in frames, the same on every machine.
#include "platform/device/clock.h"

namespace testing_support {

class GameClocks {
public:
    GameClocks() { Apply(); }
    ~GameClocks() { platform::Clock::ResetOverrides(); }
    GameClocks(const GameClocks&) = delete;
    GameClocks& operator=(const GameClocks&) = delete;

    void Advance(double seconds) {
        utc_ += seconds;
        monotonic_ += seconds;
        Apply();
    }
    double utc() const { return utc_; }

private:
    void Apply() const {
        platform::Clock::SetUtcOverride(utc_);
        platform::Clock::SetMonotonicOverride(monotonic_);
    }

    double utc_ = 5000.4;
    double monotonic_ = 10.0;
};

}  // namespace testing_support
