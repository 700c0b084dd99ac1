#include "play/physics/water/zov_fish.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovFish);
