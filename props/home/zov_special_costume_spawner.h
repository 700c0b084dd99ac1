#pragma once
#include <cstdint>

#include "play/engine/components/zov_component_active.h"

// A costume stand; only a character already wearing its costume may be put on it.
class ZovSpecialCostumeSpawner : public ZovComponentActive {
    QLLBY_COMPONENT(ZovSpecialCostumeSpawner)

public:
    void Describe(platform::Fields& f) override;

    int32_t m_costumeIndex = 0;
};
