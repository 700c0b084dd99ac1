#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

// A lump of cement the cement truck pours; the wall spade scoops it up.
class ZovCement : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCement)

public:
    static constexpr const char* kColliderPart = "CementColliderPart";

    void Describe(platform::Fields& f) override { ZovComponentActive::Describe(f); }
    // Throws the lump away through the scene's destruction controller.
    void Trashing();
};
