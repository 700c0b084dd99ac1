/*
 * Looks up a food's entry for a machine id by scanning its described list in order.
 */
#include "props/food/zov_food_material.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovFoodMaterial);

void ZovFoodMaterial::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_materialData);
}

// The result points into m_materialData, so changing that vector can invalidate it.
const MaterialData* ZovFoodMaterial::GetMaterial(const std::string& id) const {
    for (const MaterialData& entry : m_materialData)
        if (entry.m_materialID == id) return &entry;
    return nullptr;
}
