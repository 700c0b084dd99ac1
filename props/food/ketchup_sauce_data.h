#pragma once
#include <memory>
#include <string>

#include "platform/data/fields.h"
#include "platform/render/sprite.h"

// How one sauce looks on one food.
struct KetchupSauceData {
    std::string m_name;
    std::shared_ptr<platform::Sprite> m_sprite;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_name, m_sprite); }
};
