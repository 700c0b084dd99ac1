#pragma once
#include <optional>

#include "framework/values/timer.h"
#include "platform/core/vector2.h"

// A timed straight move from one point to another, stepped by its owner. A duration of 0 or
// less reaches the end on the first step.
class CLerp {
public:
    CLerp(platform::Vector2 start, platform::Vector2 end, float duration);

    // Starts the move again from the start.
    void Replay();
    // True while moving, the step that reaches the end included; cur is the point reached, or
    // (0, 0) once the move is over.
    bool IsLerping(float dt, platform::Vector2& cur);

    platform::Vector2 start() const { return m_start; }
    platform::Vector2 end() const { return m_end; }
    float duration() const { return m_duration; }

private:
    platform::Vector2 m_start;
    platform::Vector2 m_end;
    float m_duration;
    std::optional<Timer> m_timer;
};
