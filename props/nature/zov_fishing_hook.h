#pragma once
#include "play/engine/components/zov_component_active.h"

// A hook object that can hang on a fishing line; a new hook knocks it off.
class ZovFishingHook : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFishingHook)

public:
    void Deattach();
};
