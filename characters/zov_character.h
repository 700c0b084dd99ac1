#pragma once
#include "play/engine/components/zov_component_active.h"

// The character component of a character's play object.
class ZovCharacter : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCharacter)

public:
    void Describe(platform::Fields& f) override { ZovComponentActive::Describe(f); }
};
