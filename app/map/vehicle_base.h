#pragma once
#include <optional>

#include "app/map/destination.h"
#include "app/map/route_base.h"
#include "app/map/route_dir.h"
#include "app/map/vehicle_image.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"

namespace platform {
class Image;
}
class MapsController;

// A car of the map: waits a while at its point, then drives to a random next one, turning its
// picture to the heading of each leg.
class VehicleBase : public platform::Behaviour {
    QLLBY_COMPONENT(VehicleBase)

public:
    void Describe(platform::Fields& f) override;

    virtual void InitVehicle(MapsController* controller);
    virtual void UpdateVehicle(float dt);
    virtual void OnDoneDrive();

    RouteDir GetDirectionByDestination() const;
    void DirectTo(RouteDir direction);

    RouteBase* CurrentRoute() const { return m_currentRoute.Get(); }
    const std::optional<Destination>& NextDestination() const { return m_nextDestination; }
    bool IsWaiting() const { return m_waiting.has_value(); }
    bool IsDriving() const { return m_drive.has_value(); }
    bool IsParked() const { return m_parked; }

    platform::Ref<platform::Image> m_targetImage;
    VehicleImage m_images;

private:
    void Drive();
    // The next leg from the current point and the wait before it; with no leg, parks for good.
    void PlanNext();
    void ShowSprite(const std::shared_ptr<platform::Sprite>& sprite);

    platform::Ref<MapsController> m_controller;
    std::optional<Timer> m_waiting;
    std::optional<RouteDrive> m_drive;
    platform::Ref<RouteBase> m_currentRoute;
    std::optional<Destination> m_nextDestination;
    bool m_parked = false;
};
