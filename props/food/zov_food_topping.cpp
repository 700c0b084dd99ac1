/*
 * Registers the topping component and adds its id to the base class's described fields.
 */
#include "props/food/zov_food_topping.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovFoodTopping);

void ZovFoodTopping::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_toppingID);
}
