#pragma once
#include "play/engine/components/zov_component_active.h"
#include "props/food/i_milk_bottle_machine.h"

// The machine that holds milk bottles: a pitcher pouring into a bottle standing in it goes on
// pouring after it leaves the bottle.
class ZovMilkBottleMachine : public ZovComponentActive, public IMilkBottleMachine {
    QLLBY_COMPONENT(ZovMilkBottleMachine)
};
