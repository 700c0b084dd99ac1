/*
 * Registers the component and adds the colour name to its base's described fields.
 */
#include "props/home/zov_film_liquid.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovFilmLiquid);

void ZovFilmLiquid::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_colorName);
}
