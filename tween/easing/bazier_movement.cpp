/*
 * Steps a counter from 0 to 1 over the curve's length and reports the matching Bezier point on
 * each update. The counter is also the state: below 0 is idle, from 0 to under 1 is moving, and at
 * 1 the next update drops the path and calls OnDone.
 */
#include "tween/easing/bazier_movement.h"

#include <algorithm>

using platform::Vector2;

BazierMovement::BazierMovement(Vector2 currentPos, Vector2 targetPos, const std::vector<Vector2>& additionalPoints) {
    std::vector<Vector2> path;
    path.reserve(additionalPoints.size() + 2);
    path.push_back(currentPos);
    path.insert(path.end(), additionalPoints.begin(), additionalPoints.end());
    path.push_back(targetPos);
    m_bazierPath = std::move(path);
}

void BazierMovement::UpdateBazierMovement(float dt) {
    if (m_bazierCtr < 0) return;
    if (m_bazierCtr < 1) {
        // A non-positive length would step backwards (or divide by zero) and never arrive.
        const float step = m_curveLength > 0 ? std::max(0.0f, dt / m_curveLength) : 1.0f;
        // Adding at most the remainder keeps the counter from passing 1. With a length of 0.4 and
        // a dt of 0.1 each step is 0.25, so the fourth update arrives.
        m_bazierCtr += std::min(1.0f - m_bazierCtr, step);
        if (OnLerp) {
            const Vector2 p = GetPosition(m_bazierPath ? std::span<const Vector2>(*m_bazierPath) : std::span<const Vector2>(),
                                          m_bazierCtr);
            const auto lerp = OnLerp;  // the owner may drop this mover in the callback
            lerp(p);
        }
        return;
    }
    // The state is settled before the callback, which may destroy this mover; nothing after the
    // call touches a member.
    m_bazierPath.reset();
    m_bazierCtr = -1;
    if (OnDone) {
        const auto done = OnDone;
        done();
    }
}

Vector2 BazierMovement::GetPosition(std::span<const Vector2> path, float value) {
    if (path.empty()) return Vector2{0, 0};
    const float t = std::clamp(value, 0.0f, 1.0f);
    std::vector<Vector2> points(path.begin(), path.end());
    // Each pass blends neighbouring points at t and leaves one fewer, going upwards so that
    // points[i + 1] is still unblended when read. (0,0), (1,2), (2,0) at 0.5 become (0.5,1),
    // (1.5,1) and then (1,1).
    for (size_t n = points.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i)
            points[i] = Vector2{points[i].x + t * (points[i + 1].x - points[i].x),
                                points[i].y + t * (points[i + 1].y - points[i].y)};
    return points[0];
}
