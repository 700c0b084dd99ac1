#pragma once

class ZovObject;

// Takes an object off the water surface it floats on.
class IWaterSurfaceRemover {
public:
    virtual ~IWaterSurfaceRemover() = default;
    virtual void RemoveFromWaterSurface(ZovObject* obj) = 0;
};
