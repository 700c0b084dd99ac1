#pragma once
#include "play/engine/components/zov_component_active.h"

// What a code lock unlocks: told each entered code, right or wrong, and a restored state at start.
class ZovCombinationReader : public ZovComponentActive {
public:
    virtual void ReadCombination(bool value) = 0;
    // Shows a restored state at once, without animation.
    virtual void InstantReadCombination(bool) {}
};
