/*
 * Registers the component and adds its colour to the described fields.
 */
#include "props/home/zov_ink.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovInk);

void ZovInk::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_color);
}
