#pragma once
#include "platform/core/vector2.h"

class ZovObject;
class ZovSurfacePart;

// What falls tell the scene's water-area controller: an object chose a water surface, touched
// the water line (world point) and came to rest on it.
class IWaterFallListener {
public:
    virtual ~IWaterFallListener() = default;
    virtual void AddToSurface(ZovObject* obj, ZovSurfacePart* surfacePart) = 0;
    virtual void OnFirstTouchSurface(ZovObject* obj, platform::Vector2 worldPos, bool isGameStart) = 0;
    virtual void OnFallDone(ZovObject* obj) = 0;
};
