/*
 * Moves a carriage between route points in a loop of planning, waiting and driving. InitCarriage
 * must come first: it takes the route from the parent node and plans the first leg. UpdateCarriage
 * then runs the wait, starts the drive when it ends, and plans again on arrival. A carriage with
 * no leg to take has neither wait nor drive, so its updates do nothing.
 */
#include "app/map/carriage_base.h"

#include "app/map/maps_controller.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"

QLLBY_REGISTER_COMPONENT(CarriageBase);

void CarriageBase::InitCarriage(MapsController* controller) {
    m_controller = controller;
    m_owner = node()->GetComponent<ZovObject>();
    platform::Node* parent = node()->parent();
    m_currentRoute = parent ? parent->GetComponent<RouteBase>() : nullptr;
    PlanNext();
}

void CarriageBase::PlanNext() {
    RouteBase* route = m_currentRoute.Get();
    m_nextDestination = route ? route->GetRandomNextDestination() : std::nullopt;
    if (!m_nextDestination || !m_nextDestination->m_route) {
        m_nextDestination.reset();
        m_waiting.reset();
        // m_parked is set right after this, so the warning is logged only once.
        if (!m_parked)
            platform::Log::Warning("Carriage ", node()->name(), " parks at ",
                                   route ? route->node()->name() : std::string("no route point"), ": no leg leaves it");
        m_parked = true;
        return;
    }
    m_waiting.emplace(route->m_stayTime.GetRand());
}

void CarriageBase::UpdateCarriage(float dt) {
    // UpdateTimer returns false once the wait is over. The new drive then advances in this same
    // update.
    if (m_waiting && !m_waiting->UpdateTimer(dt)) {
        m_waiting.reset();
        Drive();
    }
    if (m_drive && m_drive->Advance(*node(), dt)) OnDoneDrive();
}

void CarriageBase::Drive() {
    if (!m_nextDestination) return;
    RouteBase* target = m_nextDestination->m_route.Get();
    if (!target) return;
    // The direction must be worked out before m_currentRoute changes: afterwards both ends of the
    // leg would be the target.
    DirectTo(GetDirectionByDestination());
    // The world position is kept, so the local position read below is the carriage's offset from
    // its new parent.
    node()->SetParent(target->node(), true);
    m_currentRoute = target;
    m_drive = RouteDrive{node()->localPosition(), m_nextDestination->m_duration, 0};
}

void CarriageBase::OnDoneDrive() {
    m_drive.reset();
    PlanNext();
}

RouteDir CarriageBase::GetDirectionByDestination() const {
    const RouteBase* from = m_currentRoute.Get();
    const RouteBase* to = m_nextDestination ? m_nextDestination->m_route.Get() : nullptr;
    // Without both ends there is nothing to compare, so Left is the default.
    if (!from || !to) return RouteDir::Left;
    const RouteDir dir = RouteBase::Heading(from->Pos(), to->Pos(), true);
    return m_nextDestination->m_isBackward ? RouteBase::BackwardDir(dir) : dir;
}

void CarriageBase::DirectTo(RouteDir direction) {
    if (direction == RouteDir::Left)
        ToLeft();
    else
        ToRight();
}

void CarriageBase::ToLeft() {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    if (owner->Tweener().IsTweenPlaying(kRotateRight)) owner->Tweener().StopTween(kRotateRight);
    owner->Tweener().PlayTween(kRotateLeft, {});
}

void CarriageBase::ToRight() {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    if (owner->Tweener().IsTweenPlaying(kRotateLeft)) owner->Tweener().StopTween(kRotateLeft);
    owner->Tweener().PlayTween(kRotateRight, {});
}
