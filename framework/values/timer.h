#pragma once
#include "framework/values/timer_data.h"

namespace platform {
class Fields;
}  // namespace platform

// A count-up timer over its own TimerData.
class Timer {
public:
    Timer() = default;
    explicit Timer(float max) : m_data(max) {}
    explicit Timer(int max) : m_data(static_cast<float>(max)) {}
    // Literal doubles (Timer(0.5)) would otherwise be ambiguous between the two above.
    explicit Timer(double max) : m_data(static_cast<float>(max)) {}
    // A copy of the record: the timer never shares state with its source.
    explicit Timer(const TimerData& timerData) : m_data(timerData) {}

    // Cur += Multiplier × dT; true while Cur is at most Max. Cur keeps growing past Max.
    bool UpdateTimer(float dT);
    void Reset() { m_data.Cur = 0; }
    // Gives time back: Cur - time, clamped into [0, Max].
    void AddTime(float time);
    float GetCurrentTime() const { return m_data.Cur; }
    // Max - Cur: negative once overrun.
    float GetDeltaTime() const { return m_data.Max - m_data.Cur; }
    // Cur / Max, not clamped (above 1 once overrun). A Max of 0 or less counts as already run
    // out and gives 1, never a non-finite value.
    float GetPercentage() const;

    const TimerData& data() const { return m_data; }
    TimerData& data() { return m_data; }

    void Describe(platform::Fields& f);

private:
    TimerData m_data;
};
