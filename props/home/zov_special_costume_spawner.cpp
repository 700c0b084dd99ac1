#include "props/home/zov_special_costume_spawner.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovSpecialCostumeSpawner);

void ZovSpecialCostumeSpawner::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_costumeIndex);
}
