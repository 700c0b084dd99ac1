/*
 * Describes the authored fields and builds both resource paths through wearable::ResourcePath,
 * which is defined in wearable_cloth_top.cpp.
 */
#include "props/home/wearable_cloth_bottom.h"

#include <string>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/zov_wearable_cloth.h"

QLLBY_REGISTER_COMPONENT(WearableClothBottom);

namespace wearable {
// Declared by hand, so the signature must stay identical to the definition or linking fails.
std::string ResourcePath(std::string path);
}

void WearableClothBottom::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_pantsPath, m_skirtPath, m_suffix, m_controller); }

std::string WearableClothBottom::m_resourcesPantsPath() const { return wearable::ResourcePath(m_pantsPath); }
std::string WearableClothBottom::m_resourcesSkirtPath() const { return wearable::ResourcePath(m_skirtPath); }
