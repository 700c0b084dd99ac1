/*
 * Holds the state of a carriage that alternates between a wait and a drive. m_waiting and m_drive
 * are set in turn, and their presence is what IsWaiting and IsDriving report. Whoever owns the
 * carriage calls InitCarriage once, then UpdateCarriage with each time step.
 */
#pragma once
#include <optional>

#include "app/map/destination.h"
#include "app/map/route_base.h"
#include "app/map/route_dir.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"

class MapsController;
class ZovObject;

// A carriage of the map: hops between route points like a car but only faces left or right,
// turning by its play object's tweens.
class CarriageBase : public platform::Behaviour {
    QLLBY_COMPONENT(CarriageBase)

public:
    static constexpr const char* kRotateLeft = "tw_rotateleft";
    static constexpr const char* kRotateRight = "tw_rotateRight";

    void Describe(platform::Fields&) override {}

    virtual void InitCarriage(MapsController* controller);
    virtual void UpdateCarriage(float dt);
    virtual void OnDoneDrive();

    RouteDir GetDirectionByDestination() const;
    void DirectTo(RouteDir direction);
    void ToLeft();
    void ToRight();

    // Changes when a drive starts, not when it ends: on the way, this is already the target, and
    // NextDestination still holds the leg being driven.
    RouteBase* CurrentRoute() const { return m_currentRoute.Get(); }
    const std::optional<Destination>& NextDestination() const { return m_nextDestination; }
    bool IsWaiting() const { return m_waiting.has_value(); }
    bool IsDriving() const { return m_drive.has_value(); }
    bool IsParked() const { return m_parked; }

private:
    void Drive();
    void PlanNext();

    platform::Ref<ZovObject> m_owner;
    platform::Ref<MapsController> m_controller;
    std::optional<Timer> m_waiting;
    std::optional<RouteDrive> m_drive;
    platform::Ref<RouteBase> m_currentRoute;
    std::optional<Destination> m_nextDestination;
    bool m_parked = false;
};
