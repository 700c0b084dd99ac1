#pragma once
#include "platform/core/behaviour.h"

// A marker authored scenes may carry; nothing looks for it.
class WObjectCloner : public platform::Behaviour {
    QLLBY_COMPONENT(WObjectCloner)

public:
    void Describe(platform::Fields&) override {}
};
