#pragma once
#include "play/engine/components/zov_component_base.h"

// Numbers an ingredient for the machines that mix them: an index into
// Constants::ListOfIngredients(). Not switched by events.
class ZovIngredient : public ZovComponentBase {
    QLLBY_COMPONENT(ZovIngredient)

public:
    void Describe(platform::Fields& f) override;

    int m_ingredientIndex = 0;
};
