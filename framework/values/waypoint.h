#pragma once
#include "platform/core/vector2.h"

// One straight segment walked by progress (0 at Min, 1 at Max). Walking back is twice as fast
// as walking forwards.
class Waypoint {
public:
    // speed: progress per second.
    Waypoint(platform::Vector2 start, platform::Vector2 end, float speed);

    // True while the unclamped new progress lies in (0, 1].
    bool Moving(float dt, bool isBackwards);
    void Reset();

    platform::Vector2 Mid() const { return (Min + Max) * 0.5f; }
    float Length() const { return platform::Vector2::Distance(Min, Max); }
    float speed() const { return m_speed; }

    platform::Vector2 Cur;
    platform::Vector2 Min;
    platform::Vector2 Max;
    float Progress = 0;

private:
    float m_speed;
};
