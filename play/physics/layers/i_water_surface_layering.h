#pragma once
#include "platform/core/vector2.h"

class ZovObject;

// What the layer controller needs of the scene's water areas.
class IWaterSurfaceLayering {
public:
    virtual ~IWaterSurfaceLayering() = default;
    // An object put under one that floats on water takes on that water's look.
    virtual void AddChildOnWaterSurface(ZovObject* newParent, ZovObject* obj) = 0;
    virtual bool IsOnWaterSurface(ZovObject* obj) = 0;
    // The world position of the object's wave; only for an object on water.
    virtual platform::Vector2 WavePos(ZovObject* obj) = 0;
};
