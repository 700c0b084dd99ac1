#pragma once
#include "platform/data/fields.h"

// A cell of a grid.
struct GridData {
    int m_row = 0;
    int m_col = 0;

    GridData() = default;
    GridData(int r, int c) : m_row(r), m_col(c) {}

    bool IsEqual(const GridData& other) const { return m_row == other.m_row && m_col == other.m_col; }
    // Index 0 is the row; any other index is the column.
    int& operator[](int index) { return index == 0 ? m_row : m_col; }
    int operator[](int index) const { return index == 0 ? m_row : m_col; }

    void Describe(platform::Fields& f) {
        f.Field("m_row", m_row);
        f.Field("m_col", m_col);
    }
};
