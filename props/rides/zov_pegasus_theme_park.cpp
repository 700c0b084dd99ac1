/*
 * Registers the pegasus ride, whose own overrides sit in the class itself.
 */
#include "props/rides/zov_pegasus_theme_park.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovPegasusThemePark);
