#pragma once
#include <optional>
#include <span>
#include <vector>

#include "framework/values/time_data.h"
#include "framework/values/timer.h"
#include "platform/core/vector2.h"
#include "tween/chain/tween_data.h"

// One segment of a tween: an array of floats eased from m_start to m_end over a duration after a
// delay. Each entry waits at least one update (holding the start), then interpolates; the
// duration and delay are drawn from their ranges each time the segment is entered.
class TweenLerpData {
public:
    TweenLerpData(std::vector<float> start, std::vector<float> end, const TweenData& tweenData);
    TweenLerpData(std::vector<float> start, std::vector<float> end, float duration, float delay);
    TweenLerpData(platform::Vector2 start, platform::Vector2 end, float duration, float delay);
    TweenLerpData(float start, float end, const TweenData& tweenData);
    TweenLerpData(float start, float end, const TimeData& timeData);
    TweenLerpData(float start, float end, float duration, float delay);

    // Values back to the start, a new delay drawn, no lerp timer yet.
    void Replay();
    // One update; true while the segment still runs. A drawn duration of 0 ends the segment on
    // its first interpolating update, whatever the frame time.
    bool Lerping(float dt);
    // Values at eased progress p, the easing clamped into [0, 1].
    void Lerp(float p);
    // Timers dropped, Values at the end.
    void Done();
    // Start and end exchanged (a yoyo turn).
    void Swap();
    void SetValues(std::span<const float> values);

    const std::vector<float>& Values() const { return m_values; }
    const std::vector<float>& start() const { return m_start; }
    const std::vector<float>& end() const { return m_end; }
    const TweenData& tweenData() const { return m_tweenData; }
    bool IsWaiting() const { return m_delayTimer.has_value(); }
    bool IsInterpolating() const { return m_lerpTimer.has_value(); }

private:
    std::vector<float> m_start;
    std::vector<float> m_end;
    TweenData m_tweenData;
    std::optional<Timer> m_lerpTimer;
    std::optional<Timer> m_delayTimer;
    std::vector<float> m_values;
};
