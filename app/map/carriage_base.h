#pragma once
#include <optional>

#include "app/map/destination.h"
#include "app/map/route_base.h"
#include "app/map/route_dir.h"
#include "app/map/route_traveller.h"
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

    RouteDir GetDirectionByDestination() const { return m_route.GetDirectionByDestination(); }
    void DirectTo(RouteDir direction);
    void ToLeft();
    void ToRight();

    RouteBase* CurrentRoute() const { return m_route.CurrentRoute(); }
    const std::optional<Destination>& NextDestination() const { return m_route.NextDestination(); }
    bool IsWaiting() const { return m_route.IsWaiting(); }
    bool IsDriving() const { return m_route.IsDriving(); }
    bool IsParked() const { return m_route.IsParked(); }

private:

    platform::Ref<ZovObject> m_owner;
    platform::Ref<MapsController> m_controller;
    RouteTraveller m_route{"Carriage", true, RouteDir::Left};
};
