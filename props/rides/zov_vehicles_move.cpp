#include "props/rides/zov_vehicles_move.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovVehiclesMove);

void ZovVehiclesMove::Describe(platform::Fields& f) { ZovComponentActive::Describe(f); }
