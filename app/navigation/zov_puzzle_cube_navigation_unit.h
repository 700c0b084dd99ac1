#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// A cube of a puzzle cube sequence, carrying its value.
class ZovPuzzleCubeNavigationUnit : public ZovComponentActive {
    QLLBY_COMPONENT(ZovPuzzleCubeNavigationUnit)

public:
    void Describe(platform::Fields& f) override;

    std::string m_value;
};
