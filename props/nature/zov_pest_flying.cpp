/*
 * Adds curved flights to a pest's arrival and departure. Spawn and Dismiss work out a far point
 * and inner curve points around home, start the flight, then call the base method for the tween.
 * Flight and tween run side by side, and on leaving it is the tween's end that triggers removal.
 */
#include "props/nature/zov_pest_flying.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovPestFlying);

void ZovPestFlying::Describe(platform::Fields& f) {
    ZovPest::Describe(f);
    QLLBY_FIELDS(f, m_arivalAngle, m_leavingAngle, m_angleRange);
}

Vector2 ZovPestFlying::Direction(float angle) {
    // Spreads the angle by half the range each way: 45 with a range of 35 gives 27.5 to 62.5
    // degrees.
    const double degrees = angle + (m_rand.NextDouble() - 0.5) * m_angleRange;
    const double radians = degrees * std::numbers::pi / 180.0;
    return Vector2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)));
}

std::vector<Vector2> ZovPestFlying::CurvePoints(Vector2 home, float angle, bool arriving) {
    const int n = m_rand.Next(5, 8);
    std::vector<Vector2> points;
    for (int i = 1; i <= n; ++i) {
        // Dividing by n + 2 keeps the points off both ends. With n = 5 and distance 3, arriving
        // points lie from about 2.57 down to 0.86 from home.
        const float along = static_cast<float>(i) / static_cast<float>(n + 2);
        // Direction is drawn anew for each point, which makes the path wobble.
        points.push_back(home + Direction(angle) * (kFlightDistance * (arriving ? 1.0f - along : along)));
    }
    return points;
}

void ZovPestFlying::Spawn() {
    if (ZovObject* owner = Owner()) {
        // Read before Fly, which moves the node to the far start point.
        const Vector2 home(owner->node()->localPosition().x, owner->node()->localPosition().y);
        const Vector2 from = home + Direction(m_arivalAngle) * kFlightDistance;
        Fly(from, home, CurvePoints(home, m_arivalAngle, true), kFlightTime);
    }
    ZovPest::Spawn();
}

void ZovPestFlying::Dismiss() {
    if (ZovObject* owner = Owner()) {
        const Vector2 home(owner->node()->localPosition().x, owner->node()->localPosition().y);
        const Vector2 to = home + Direction(m_leavingAngle) * kFlightDistance;
        Fly(home, to, CurvePoints(home, m_leavingAngle, false), kFlightTime);
    }
    ZovPest::Dismiss();
}
