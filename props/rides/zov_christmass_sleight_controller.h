#pragma once
#include "props/rides/zov_ride_away_places.h"

// Where the scene's sleigh rides from and to.
class ZovChristmassSleightController : public ZovRideAwayPlaces {
    QLLBY_COMPONENT(ZovChristmassSleightController)
};
