#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "props/general/i_traffic_light_vehicle.h"
#include "props/general/zov_pedestrian_traffic_light.h"

// A street vehicle. A pedestrian light it obeys holds it at the light's stop box while people
// walk and lets it drive on when walking ends.
class ZovVehiclesMove : public ZovComponentActive, public ITrafficLightVehicle {
    QLLBY_COMPONENT(ZovVehiclesMove)

public:
    void Describe(platform::Fields& f) override;

    void SetStopArea(ZovPedestrianTrafficLight* trafficLight) override { m_pedestrianTrafficLight = trafficLight; }
    void OnWalkOff() override { m_isTrafficLightStop = false; }

    platform::Ref<ZovPedestrianTrafficLight> m_pedestrianTrafficLight;
    bool m_isTrafficLightStop = false;
};
