#pragma once

class ZovPedestrianTrafficLight;

// A street vehicle as a pedestrian light sees it: it learns which light holds it and is told when
// walking ends.
class ITrafficLightVehicle {
public:
    virtual ~ITrafficLightVehicle() = default;
    virtual void SetStopArea(ZovPedestrianTrafficLight* trafficLight) = 0;
    virtual void OnWalkOff() = 0;
};
