#pragma once
#include "props/rides/zov_ride_away_places.h"

// Where the scene's hot-air balloon flies from and to.
class ZovHotAirBalloonController : public ZovRideAwayPlaces {
    QLLBY_COMPONENT(ZovHotAirBalloonController)
};
