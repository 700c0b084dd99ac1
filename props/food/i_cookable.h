#pragma once
#include "props/food/cooker_type.h"

class ZovCooker;

// Food that a cooker heats; the food decides what cooking does to it.
class ICookable {
public:
    virtual ~ICookable() = default;
    virtual void Cook(CookerType type, ZovCooker* cooker) = 0;
};
