#pragma once
#include "play/engine/components/zov_component_active.h"

// A fish that swims in a water place; the water area tints the fish lying in one at scene start.
class ZovFish : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFish)
};
