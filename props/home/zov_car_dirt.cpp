/*
 * Registers ZovCarDirt as a component; its behaviour is inherited from ZovDirt.
 */
#include "props/home/zov_car_dirt.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovCarDirt);
