#pragma once
#include <string>
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "props/food/witchcraft_material_data.h"

// A magic ingredient: one entry per machine that takes it.
class ZovWitchcraftMaterial : public ZovComponentActive {
    QLLBY_COMPONENT(ZovWitchcraftMaterial)

public:
    void Describe(platform::Fields& f) override;

    // The first entry for exactly this machine id, or null.
    const WitchcraftMaterialData* GetMaterialData(const std::string& id) const;

    std::vector<WitchcraftMaterialData> m_materialDatas;
};
