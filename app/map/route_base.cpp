/*
 * Gives a traffic point its position in map coordinates, draws one of its outgoing legs, and works
 * out headings and the movement along a leg. InitVehicleRoute stores the position that is later
 * passed to Heading, so it has to run on both ends of a leg first.
 */
#include "app/map/route_base.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(RouteBase);

void RouteBase::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_nextPossibleDestinations, m_stayTime);
}

void RouteBase::InitVehicleRoute(platform::RectTransform* contentRect) {
    // The world point expressed in the content's own space: the same place the screen-point
    // round trip through the canvas camera lands on, for overlay and camera canvases alike.
    const platform::Vector3 world = node()->position();
    // Headings subtract two stored positions, so both points need the same rectangle, or both
    // none.
    if (contentRect) {
        const platform::Vector3 local = contentRect->node()->InverseTransformPoint(world);
        m_pos = {local.x, local.y};
    } else {
        m_pos = {world.x, world.y};
    }
    m_rand.emplace();
}

std::optional<Destination> RouteBase::GetRandomNextDestination() {
    if (m_nextPossibleDestinations.empty()) return std::nullopt;
    if (!m_rand) m_rand.emplace();
    const int n = static_cast<int>(m_nextPossibleDestinations.size());
    return m_nextPossibleDestinations[static_cast<size_t>(m_rand->Next(0, n))];
}

RouteDir RouteBase::Heading(platform::Vector2 from, platform::Vector2 to, bool horizontalOnly) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (horizontalOnly) return dx > 0 ? RouteDir::Right : RouteDir::Left;
    // From (0, 0) to (30, -20) is Right since 30 > 20; to (20, -20) the tie falls through to the
    // vertical test and gives Down.
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? RouteDir::Right : RouteDir::Left;
    return dy > 0 ? RouteDir::Up : RouteDir::Down;
}

RouteDir RouteBase::BackwardDir(RouteDir dir) {
    switch (dir) {
        case RouteDir::Up:
            return RouteDir::Down;
        case RouteDir::Down:
            return RouteDir::Up;
        case RouteDir::Left:
            return RouteDir::Right;
        case RouteDir::Right:
            return RouteDir::Left;
    }
    return dir;
}

bool RouteDrive::Advance(platform::Node& object, float dt) {
    elapsed += dt;
    // Returning here also keeps a zero duration away from the division below.
    if (elapsed >= duration) return true;
    const float t = elapsed / duration;
    // The goal is the parent's origin, so the start offset shrinks to zero: from.x 100 with 1 of 4
    // seconds elapsed gives 75.
    object.SetLocalPosition({from.x * (1 - t), from.y * (1 - t), object.localPosition().z});
    return false;
}
