#include "outreach/cross_promo_manager.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(CrossPromoManager);
