#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "props/general/i_cement.h"

// A lump of cement the cement truck pours; the wall spade scoops it up.
class ZovCement : public ZovComponentActive, public ICement {
    QLLBY_COMPONENT(ZovCement)

public:
    static constexpr const char* kColliderPart = "CementColliderPart";

    void Describe(platform::Fields& f) override { ZovComponentActive::Describe(f); }
    // Throws the lump away through the scene's destruction controller.
    void Trashing() override;
};
