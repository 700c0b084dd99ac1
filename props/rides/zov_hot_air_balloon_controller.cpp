/*
 * Registers the component; its behaviour comes from ZovRideAwayPlaces.
 */
#include "props/rides/zov_hot_air_balloon_controller.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovHotAirBalloonController);
