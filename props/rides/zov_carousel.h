#pragma once
#include "play/engine/components/zov_component_active.h"

// A carousel; its chairs may turn with it, and a rider of a turning chair cannot be handed things.
class ZovCarousel : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCarousel)

public:
    void Describe(platform::Fields& f) override;

    bool m_isRotatedChair = false;
};
