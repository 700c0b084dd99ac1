/*
 * Registers the feed persister as a component; its logic is in headers.
 */
#include "outreach/cross_promo_persister.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(CrossPromoPersister);
