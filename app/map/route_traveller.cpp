/*
 * Runs a cycle of planning, waiting and driving. Start or EndDrive plans a leg and sets the wait,
 * Update counts the wait down and then moves the object, and its true result asks the caller for
 * EndDrive, which begins the next round. A point with no usable leg ends the cycle.
 */
#include "app/map/route_traveller.h"

#include <string>

#include "platform/core/log.h"

void RouteTraveller::Start(platform::Node& self) {
    platform::Node* parent = self.parent();
    m_currentRoute = parent ? parent->GetComponent<RouteBase>() : nullptr;
    PlanNext(self);
}

void RouteTraveller::PlanNext(platform::Node& self) {
    RouteBase* route = m_currentRoute.Get();
    m_nextDestination = route ? route->GetRandomNextDestination() : std::nullopt;
    if (!m_nextDestination || !m_nextDestination->m_route) {
        m_nextDestination.reset();
        m_waiting.reset();
        // Logged on the first parking only, since m_parked is not cleared again.
        if (!m_parked)
            platform::Log::Warning(m_kind, " ", self.name(), " parks at ",
                                   route ? route->node()->name() : std::string("no route point"), ": no leg leaves it");
        m_parked = true;
        return;
    }
    m_waiting.emplace(route->m_stayTime.GetRand());
}

bool RouteTraveller::Update(platform::Node& self, float dt, const std::function<void(RouteDir)>& directTo) {
    if (m_waiting && !m_waiting->UpdateTimer(dt)) {
        m_waiting.reset();
        Drive(self, directTo);
    }
    // The step that ends the wait also makes the first move, with the full dt. A finished drive
    // stays set and reports true again until EndDrive clears it.
    return m_drive && m_drive->Advance(self, dt);
}

void RouteTraveller::Drive(platform::Node& self, const std::function<void(RouteDir)>& directTo) {
    if (!m_nextDestination) return;
    RouteBase* target = m_nextDestination->m_route.Get();
    if (!target) return;
    // The heading must be taken while m_currentRoute is still the point being left; after the
    // switch both ends would be the same.
    directTo(GetDirectionByDestination());
    self.SetParent(target->node(), true);
    m_currentRoute = target;
    // Read after re-parenting, localPosition is the offset from the target, which the drive
    // shrinks to zero.
    m_drive = RouteDrive{self.localPosition(), m_nextDestination->m_duration, 0};
}

void RouteTraveller::EndDrive(platform::Node& self) {
    m_drive.reset();
    PlanNext(self);
}

RouteDir RouteTraveller::GetDirectionByDestination() const {
    const RouteBase* from = m_currentRoute.Get();
    const RouteBase* to = m_nextDestination ? m_nextDestination->m_route.Get() : nullptr;
    if (!from || !to) return m_fallback;
    const RouteDir dir = RouteBase::Heading(from->Pos(), to->Pos(), m_horizontalOnly);
    return m_nextDestination->m_isBackward ? RouteBase::BackwardDir(dir) : dir;
}
