#pragma once
#include "platform/core/color.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/reactions/i_ink.h"

// An ink pot: a pen dipped into it takes this colour.
class ZovInk : public ZovComponentActive, public IInk {
    QLLBY_COMPONENT(ZovInk)

public:
    void Describe(platform::Fields& f) override;
    platform::Color InkColor() const override { return m_color; }

    platform::Color m_color = platform::Color::white();
};
