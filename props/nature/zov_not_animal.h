#pragma once
#include "play/engine/components/zov_component_base.h"

// Marks a creature-looking object that is not to be taken for an animal; nothing reacts to it.
class ZovNotAnimal : public ZovComponentBase {
    QLLBY_COMPONENT(ZovNotAnimal)
};
