/*
 * Declares a component that answers lookups by id from its own list.
 */
#pragma once
#include <string>
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "props/general/i_witchcraft_material.h"
#include "props/general/witchcraft_material_data.h"

// A magic ingredient: one entry per machine that takes it.
class ZovWitchcraftMaterial : public ZovComponentActive, public IWitchcraftMaterial {
    QLLBY_COMPONENT(ZovWitchcraftMaterial)

public:
    void Describe(platform::Fields& f) override;

    const WitchcraftMaterialData* GetMaterialData(const std::string& id) const override;

    // GetMaterialData returns pointers into this vector, so changing the list can invalidate them.
    std::vector<WitchcraftMaterialData> m_materialDatas;
};
