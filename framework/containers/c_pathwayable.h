#pragma once
#include <vector>

#include "framework/values/waypoint.h"
#include "platform/core/vector2.h"

// A path of straight segments between consecutive points, all walked at one speed. A path of
// fewer than two points has no segments: it never moves and stays at its first point (or the
// origin).
class CPathwayable {
public:
    CPathwayable(const std::vector<platform::Vector2>& points, float speed);

    // Walks the current segment and moves on to the next one (or the previous one backwards) when
    // it ends; false at the end of the path in the walking direction.
    bool Moving(float dt, bool isBackwards);
    // Puts the walker on the segment whose midpoint is nearest to curPos, as far along as curPos.
    void SetProgress(platform::Vector2 curPos);
    // The segment whose midpoint is nearest to curPos (the first of equally near ones) becomes
    // the current one and is returned; null when there are no segments.
    Waypoint* GetNearestPoint(platform::Vector2 curPos);
    void Reset();

    const std::vector<Waypoint>& wayPoints() const { return m_wayPoints; }
    int curIdx() const { return m_curIdx; }
    platform::Vector2 Cur{0, 0};

private:
    std::vector<Waypoint> m_wayPoints;
    int m_curIdx = 0;
};
