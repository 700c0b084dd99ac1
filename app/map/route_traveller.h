#pragma once
#include <functional>
#include <optional>

#include "app/map/destination.h"
#include "app/map/route_base.h"
#include "app/map/route_dir.h"
#include "framework/values/timer.h"
#include "platform/core/node.h"

// What the map's cars and carriages share: wait at a route point, drive to a random next one
// (re-parented under it), and park for good at a point no leg leaves.
class RouteTraveller {
public:
    // `kind` names the traveller in the parking log line ("Vehicle", "Carriage").
    RouteTraveller(const char* kind, bool horizontalOnly, RouteDir fallback)
        : m_kind(kind), m_horizontalOnly(horizontalOnly), m_fallback(fallback) {}

    // Starts from the route point the traveller's node sits under.
    void Start(platform::Node& self);
    // Waits, then turns (`directTo`) and drives; true on the step a drive ends.
    bool Update(platform::Node& self, float dt, const std::function<void(RouteDir)>& directTo);
    // The drive is over: plan the next leg from where it ended.
    void EndDrive(platform::Node& self);
    // The heading of the next leg, reversed for a backward one.
    RouteDir GetDirectionByDestination() const;

    RouteBase* CurrentRoute() const { return m_currentRoute.Get(); }
    const std::optional<Destination>& NextDestination() const { return m_nextDestination; }
    bool IsWaiting() const { return m_waiting.has_value(); }
    bool IsDriving() const { return m_drive.has_value(); }
    bool IsParked() const { return m_parked; }

private:
    void PlanNext(platform::Node& self);
    void Drive(platform::Node& self, const std::function<void(RouteDir)>& directTo);

    const char* m_kind;
    bool m_horizontalOnly;
    RouteDir m_fallback;
    std::optional<Timer> m_waiting;
    std::optional<RouteDrive> m_drive;
    platform::Ref<RouteBase> m_currentRoute;
    std::optional<Destination> m_nextDestination;
    bool m_parked = false;
};
