#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"

// One topping a waffle can show: its id and its sprite on the waffle; on or off.
struct WaffleToppingData {
    std::string m_toppingID;
    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
    bool m_isActive = false;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_toppingID, m_spriteRenderer); }
};
