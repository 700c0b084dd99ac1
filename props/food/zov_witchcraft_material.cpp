/*
 * Finds a material's entry by id with a linear search: the first match wins, and null means there
 * is no entry for that id.
 */
#include "props/food/zov_witchcraft_material.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovWitchcraftMaterial);

void ZovWitchcraftMaterial::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_materialDatas);
}

const WitchcraftMaterialData* ZovWitchcraftMaterial::GetMaterialData(const std::string& id) const {
    for (const WitchcraftMaterialData& data : m_materialDatas)
        if (data.m_materialID == id) return &data;
    return nullptr;
}
