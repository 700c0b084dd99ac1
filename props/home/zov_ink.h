#pragma once
#include "platform/core/color.h"
#include "play/engine/components/zov_component_active.h"

// An ink pot: a pen dipped into it takes this colour.
class ZovInk : public ZovComponentActive {
    QLLBY_COMPONENT(ZovInk)

public:
    void Describe(platform::Fields& f) override;

    platform::Color m_color = platform::Color::white();
};
