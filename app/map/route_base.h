#pragma once
#include <optional>
#include <vector>

#include "app/map/destination.h"
#include "app/map/route_dir.h"
#include "framework/values/range_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/system_random.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace platform {
class Node;
class RectTransform;
}  // namespace platform

// A point of the map's traffic network; a vehicle standing here is one of its children.
class RouteBase : public platform::Behaviour {
    QLLBY_COMPONENT(RouteBase)

public:
    void Describe(platform::Fields& f) override;

    // Pos becomes this point's place in the content rectangle's local coordinates.
    void InitVehicleRoute(platform::RectTransform* contentRect);
    // None when no leg leaves this point; otherwise one drawn uniformly.
    std::optional<Destination> GetRandomNextDestination();
    platform::Vector2 Pos() const { return m_pos; }

    // The heading of a leg from `from` to `to`: the larger difference wins, equal magnitudes
    // count as vertical; carriages only face left or right.
    static RouteDir Heading(platform::Vector2 from, platform::Vector2 to, bool horizontalOnly);
    static RouteDir BackwardDir(RouteDir dir);

    std::vector<Destination> m_nextPossibleDestinations;
    RangeData m_stayTime{1, 3};

private:
    std::optional<platform::SystemRandom> m_rand;
    platform::Vector2 m_pos;
};

// The drive of one leg: the local position runs linearly from where it starts to the point
// itself; the step that completes it does not move the object, the arrival runs instead.
struct RouteDrive {
    platform::Vector3 from;
    float duration = 0;
    float elapsed = 0;

    // True once the drive is over (nothing moved on that step).
    bool Advance(platform::Node& object, float dt);
};
