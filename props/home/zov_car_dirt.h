#pragma once
#include "props/home/zov_dirt.h"

// Dirt on a vehicle, which a cleaning paint roller may also wipe.
class ZovCarDirt : public ZovDirt {
    QLLBY_COMPONENT(ZovCarDirt)
};
