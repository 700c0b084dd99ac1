/*
 * Registers the cube component and describes its value as a field; the puzzle compares that string
 * with a slot's answer.
 */
#include "app/navigation/zov_puzzle_cube_navigation_unit.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovPuzzleCubeNavigationUnit);

void ZovPuzzleCubeNavigationUnit::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_value);
}
