#pragma once
#include "platform/data/fields.h"

// An integer range from which counts are drawn.
struct RangeDataInt {
    int m_min = 0;
    int m_max = 0;

    RangeDataInt() = default;
    explicit RangeDataInt(int def) : m_min(def), m_max(def) {}
    RangeDataInt(int min, int max) : m_min(min), m_max(max) {}

    // Uniform in [m_min, m_max) (m_min when both are equal) from the shared game generator.
    int GetRand() const;

    void Describe(platform::Fields& f) {
        f.Field("m_min", m_min);
        f.Field("m_max", m_max);
    }
};
