#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// A fruit that the pie machine bakes into the pie below "Templates/Objects/" + m_piePath.
class ZovPieMaterial : public ZovComponentActive {
    QLLBY_COMPONENT(ZovPieMaterial)

public:
    void Describe(platform::Fields& f) override;

    std::string m_piePath;
};
