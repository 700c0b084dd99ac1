#pragma once

namespace platform {
class Fields;
}  // namespace platform

// The state of a count-up timer, in seconds.
struct TimerData {
    float Max = 0;         // the timer has run out once Cur passes this
    float Cur = 0;         // elapsed time
    float Multiplier = 1;  // speed relative to frame time

    TimerData() = default;  // for records read from data
    explicit TimerData(float max) : Max(max) {}
    TimerData(float max, float multiplier) : Max(max), Multiplier(multiplier) {}
    TimerData(const TimerData& other) = default;  // elapsed time included
    TimerData& operator=(const TimerData& other) = default;

    void Describe(platform::Fields& f);
};
