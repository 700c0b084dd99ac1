#include "props/food/zov_milk_bottle_machine.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovMilkBottleMachine);
