#pragma once
#include <cstdint>

#include "platform/data/fields.h"

// The app-wide settings kept in "zovdata.txt".
struct ZovPersisterData {
    float m_bgmVolume = 1;
    float m_soundVolume = 1;
    // The number the next object created during play is named with.
    int32_t m_runtimeObjectCount = 0;

    void Describe(platform::Fields& f) {
        f.Field("m_bgmVolume", m_bgmVolume);
        f.Field("m_soundVolume", m_soundVolume);
        f.Field("m_runtimeObjectCount", m_runtimeObjectCount);
    }
    bool operator==(const ZovPersisterData&) const = default;
};
