/*
 * Registers the component that carries a fruit's pie recipe and describes its path field.
 */
#include "props/food/zov_pie_material.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovPieMaterial);

void ZovPieMaterial::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_piePath);
}
