#pragma once
#include <string>

#include "platform/data/fields.h"
#include "props/food/cooker_type.h"

// What a food turns into on one kind of cooker: a template below "Templates/Objects/".
struct CookedResult {
    CookerType m_cookWith = CookerType::Grill;
    std::string m_templatePath;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_cookWith, m_templatePath); }
};
