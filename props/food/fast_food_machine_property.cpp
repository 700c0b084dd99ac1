/*
 * Describes a machine button's saved fields and keeps its hand-out list free of null arguments and
 * repeats.
 */
#include "props/food/fast_food_machine_property.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"

// m_currentPool is left out, so it is not loaded with the other fields but filled through AddPool.
void FastFoodMachineProperty::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_button, m_tweenID, m_pool, m_surface); }

void FastFoodMachineProperty::AddPool(ZovObject* obj) {
    if (obj && std::find(m_currentPool.begin(), m_currentPool.end(), platform::Ref<ZovObject>(obj)) == m_currentPool.end())
        m_currentPool.emplace_back(obj);
}

void FastFoodMachineProperty::RemovePool(ZovObject* obj) {
    // An unknown object is ignored; the remaining items keep their order.
    auto at = std::find(m_currentPool.begin(), m_currentPool.end(), platform::Ref<ZovObject>(obj));
    if (at != m_currentPool.end()) m_currentPool.erase(at);
}
