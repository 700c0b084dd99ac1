#pragma once
#include <cstdint>

#include "platform/data/fields.h"

// What a stickable saves: whether a stick was under way.
struct ZovStickableSaveModel {
    int32_t m_isSticking = 0;
    int32_t m_isWorldPos = 0;

    void Describe(platform::Fields& f) {
        f.Field("m_isSticking", m_isSticking);
        f.Field("m_isWorldPos", m_isWorldPos);
    }
};
