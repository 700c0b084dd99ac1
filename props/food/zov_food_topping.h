#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// Names a topping for the pizza and the waffles, which compare the id.
class ZovFoodTopping : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFoodTopping)

public:
    void Describe(platform::Fields& f) override;

    std::string m_toppingID;
};
