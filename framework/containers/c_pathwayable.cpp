/*
 * Chains segments so that each starts where the previous one ends, and walks them through a single
 * current index. Moving advances that segment and copies its position into Cur, while SetProgress
 * picks a segment and sets how far along it the walk resumes.
 */
#include "framework/containers/c_pathwayable.h"

#include "platform/core/mathf.h"

using platform::Vector2;

CPathwayable::CPathwayable(const std::vector<Vector2>& points, float speed) {
    // Three points give two segments; one point gives none.
    for (size_t i = 1; i < points.size(); ++i) m_wayPoints.emplace_back(points[i - 1], points[i], speed);
    if (!points.empty()) Cur = points.front();
}

bool CPathwayable::Moving(float dt, bool isBackwards) {
    if (m_wayPoints.empty()) return false;
    Waypoint& seg = m_wayPoints[static_cast<size_t>(m_curIdx)];
    const bool moving = seg.Moving(dt, isBackwards);
    Cur = seg.Cur;
    if (moving) return true;
    const int last = static_cast<int>(m_wayPoints.size()) - 1;
    // Only the path's outer end reports false; finishing an inner segment still returns true, and
    // the next segment starts moving on the following call.
    if (isBackwards ? m_curIdx == 0 : m_curIdx == last) return false;
    m_curIdx += isBackwards ? -1 : 1;
    return true;
}

Waypoint* CPathwayable::GetNearestPoint(Vector2 curPos) {
    if (m_wayPoints.empty()) return nullptr;
    size_t best = 0;
    float bestDistance = Vector2::Distance(m_wayPoints[0].Mid(), curPos);
    for (size_t i = 1; i < m_wayPoints.size(); ++i) {
        const float d = Vector2::Distance(m_wayPoints[i].Mid(), curPos);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    m_curIdx = static_cast<int>(best);
    return &m_wayPoints[best];
}

void CPathwayable::SetProgress(Vector2 curPos) {
    // Must precede the search, because Reset also returns the index to 0.
    Reset();
    Waypoint* seg = GetNearestPoint(curPos);
    if (!seg) return;
    const float length = seg->Length();
    // A zero-length segment has nowhere to be along it.
    seg->Progress = length > 0.0f ? platform::Mathf::Clamp01(Vector2::Distance(seg->Min, curPos) / length) : 0.0f;
}

void CPathwayable::Reset() {
    m_curIdx = 0;
    for (Waypoint& w : m_wayPoints) w.Reset();
}
