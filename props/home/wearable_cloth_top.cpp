/*
 * Describes the shirt's fields and derives resource paths from the authored ones.
 */
#include "props/home/wearable_cloth_top.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(WearableClothTop);

namespace wearable {
// Works on its own copy, so the authored field keeps its backslashes: "Shirts\Red" gives
// "Sprites/Shirts/Red". An empty path still gives "Sprites/".
std::string ResourcePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return "Sprites/" + path;
}
}  // namespace wearable

void WearableClothTop::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_adultShirtPath, m_adultSuffix, m_kidShirtPath, m_sprite);
}

std::string WearableClothTop::m_resourcesAdultShirtPath() const { return wearable::ResourcePath(m_adultShirtPath); }
std::string WearableClothTop::m_resourcesKidShirtPath() const { return wearable::ResourcePath(m_kidShirtPath); }
