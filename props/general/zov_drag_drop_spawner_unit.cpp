/*
 * Describes the token's pool id on top of the active component's own fields.
 */
#include "props/general/zov_drag_drop_spawner_unit.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovDragDropSpawnerUnit);

void ZovDragDropSpawnerUnit::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spawnId);
}
