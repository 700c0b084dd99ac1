#pragma once
#include <string>

#include "platform/data/fields.h"
#include "props/food/cooker_type.h"

// One cut of a food: the utensil, the template of one slice below "Templates/Objects/" and the count.
struct ChopOption {
    CookingUtensil m_utensilType = CookingUtensil::Knife;
    std::string m_chopInto;
    int m_chopQty = 0;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_utensilType, m_chopInto, m_chopQty); }
};
