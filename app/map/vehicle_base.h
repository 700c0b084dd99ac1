#pragma once
#include <optional>

#include "app/map/destination.h"
#include "app/map/route_base.h"
#include "app/map/route_dir.h"
#include "app/map/route_traveller.h"
#include "app/map/vehicle_image.h"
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

    RouteDir GetDirectionByDestination() const { return m_route.GetDirectionByDestination(); }
    void DirectTo(RouteDir direction);

    RouteBase* CurrentRoute() const { return m_route.CurrentRoute(); }
    const std::optional<Destination>& NextDestination() const { return m_route.NextDestination(); }
    bool IsWaiting() const { return m_route.IsWaiting(); }
    bool IsDriving() const { return m_route.IsDriving(); }
    bool IsParked() const { return m_route.IsParked(); }

    platform::Ref<platform::Image> m_targetImage;
    VehicleImage m_images;

private:
    void ShowSprite(const std::shared_ptr<platform::Sprite>& sprite);

    platform::Ref<MapsController> m_controller;
    RouteTraveller m_route{"Vehicle", false, RouteDir::Down};
};
