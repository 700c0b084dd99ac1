/*
 * Registers the sleigh's places component, whose behaviour all comes from its ride-away base
 * class.
 */
#include "props/rides/zov_christmass_sleight_controller.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovChristmassSleightController);
