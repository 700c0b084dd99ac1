/*
 * Moves a point between two ends by a progress value kept within [0, 1].
 */
#include "framework/values/waypoint.h"

#include "platform/core/mathf.h"

Waypoint::Waypoint(platform::Vector2 start, platform::Vector2 end, float speed)
    : Cur(start), Min(start), Max(end), m_speed(speed) {}

bool Waypoint::Moving(float dt, bool isBackwards) {
    const float p = Progress + (isBackwards ? -2.0f : 1.0f) * m_speed * dt;
    const float clamped = platform::Mathf::Clamp01(p);
    Cur = Min + (Max - Min) * clamped;
    Progress = clamped;
    // Tests the unclamped value: landing exactly on 1 still counts as moving, landing exactly on 0
    // does not.
    return p > 0.0f && p <= 1.0f;
}

void Waypoint::Reset() {
    Progress = 0;
    Cur = Min;
}
