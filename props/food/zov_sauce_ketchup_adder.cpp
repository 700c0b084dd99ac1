/*
 * Registers the component and describes m_type, the name ZovSauceKetchupReceiver looks for in its
 * sauce list.
 */
#include "props/food/zov_sauce_ketchup_adder.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovSauceKetchupAdder);

void ZovSauceKetchupAdder::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_type);
}
