/*
 * Registers the orb component and adds its id to the base's described fields.
 */
#include "props/general/puzzles/zov_witch_orb.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovWitchOrb);

void ZovWitchOrb::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_orbID);
}
