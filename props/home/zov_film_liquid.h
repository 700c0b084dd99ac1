#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// A bottle of developer liquid; a tray that allows its colour takes it when the bottle is held
// over the tray.
class ZovFilmLiquid : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFilmLiquid)

public:
    void Describe(platform::Fields& f) override;

    std::string m_colorName;
};
