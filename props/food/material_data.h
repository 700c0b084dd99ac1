#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"

// What a food gives the machine kind named by m_materialID: the template (below
// "Templates/Objects/") it turns into there and the renderer a preview window shows.
struct MaterialData {
    std::string m_materialID;
    std::string m_convertPath;
    platform::Ref<platform::SpriteRenderer> m_preview;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_materialID, m_convertPath, m_preview); }
};
