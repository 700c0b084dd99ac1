#pragma once
#include <memory>
#include <vector>

#include "platform/data/fields.h"
#include "platform/render/sprite.h"

// One television channel: its frames and the time each is shown.
struct TVData {
    std::vector<std::shared_ptr<platform::Sprite>> m_displayAnimation;
    float m_interval = 0.2f;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_displayAnimation, m_interval); }
};
