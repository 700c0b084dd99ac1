#pragma once
#include <cstdint>

#include "platform/data/fields.h"

// What a gravitable saves: whether it was falling.
struct ZovGravitySaveModel {
    int32_t m_isMoving = 0;

    void Describe(platform::Fields& f) { f.Field("m_isMoving", m_isMoving); }
};
