#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/data/fields.h"

// What a magic ingredient gives the machine named by m_materialID: a colour and the template
// (below "Templates/Objects/") of what it turns into.
struct WitchcraftMaterialData {
    std::string m_materialID;
    platform::Color m_color = platform::Color::white();
    std::string m_objectPath;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_materialID, m_color, m_objectPath); }
};
