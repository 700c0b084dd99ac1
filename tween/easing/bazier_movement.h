#pragma once
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/vector2.h"

// Moves a point from a start through optional control points to a target along a Bezier curve
// in m_curveLength seconds. The target is reported on the update that reaches the curve's end,
// OnDone on the next one; then the mover stays idle (BazierCtr -1).
class BazierMovement {
public:
    BazierMovement(platform::Vector2 currentPos, platform::Vector2 targetPos,
                   const std::vector<platform::Vector2>& additionalPoints);

    std::function<void()> OnDone;
    std::function<void(platform::Vector2)> OnLerp;
    // Seconds for the whole curve; 0 or less makes the move instant (it still reports done).
    float m_curveLength = 0.4f;

    void UpdateBazierMovement(float dt);
    // De Casteljau's construction at `value` clamped into [0, 1]; (0, 0) for an empty path.
    static platform::Vector2 GetPosition(std::span<const platform::Vector2> path, float value);

    float BazierCtr() const { return m_bazierCtr; }
    // Start, control points, target; none once the curve is done.
    const std::optional<std::vector<platform::Vector2>>& path() const { return m_bazierPath; }

private:
    std::optional<std::vector<platform::Vector2>> m_bazierPath;
    float m_bazierCtr = 0;
};
