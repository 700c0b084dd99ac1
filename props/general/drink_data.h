#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/data/fields.h"

class ZovObject;

// One slot of a drinks machine: its light and the drinks waiting in it.
struct DrinkData {
    platform::Ref<platform::Node> m_light;
    platform::Ref<platform::Node> m_drinkPlacement;
    // Built at set-up from the children of m_drinkPlacement.
    std::vector<platform::Ref<ZovObject>> m_objs;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_light, m_drinkPlacement); }
};
