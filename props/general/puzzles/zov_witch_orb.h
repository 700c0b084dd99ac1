#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// Marks a play object as an orb that orb sockets can take, and names it.
class ZovWitchOrb : public ZovComponentActive {
    QLLBY_COMPONENT(ZovWitchOrb)

public:
    void Describe(platform::Fields& f) override;

    std::string m_orbID;
};
