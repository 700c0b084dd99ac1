/*
 * Registers the component under its class name and adds no behaviour.
 */
#include "play/persistence/w_object_cloner.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(WObjectCloner);
