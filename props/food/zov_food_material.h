#pragma once
#include <string>
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "props/food/material_data.h"

// A food as the converters see it: one entry per machine kind it can feed.
class ZovFoodMaterial : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFoodMaterial)

public:
    void Describe(platform::Fields& f) override;

    // The first entry for exactly this machine id, or null.
    const MaterialData* GetMaterial(const std::string& id) const;

    std::vector<MaterialData> m_materialData;
};
