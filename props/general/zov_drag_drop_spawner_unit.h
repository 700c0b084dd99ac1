#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// A token: names the pool a spawner hands out from when this object is put into it.
class ZovDragDropSpawnerUnit : public ZovComponentActive {
    QLLBY_COMPONENT(ZovDragDropSpawnerUnit)

public:
    void Describe(platform::Fields& f) override;

    std::string m_spawnId;
};
