#pragma once
#include "play/engine/components/zov_component_active.h"

// A film roll carrying one picture, swallowed by the photo machine.
class ZovFilmPhoto : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFilmPhoto)

public:
    void Describe(platform::Fields& f) override;

    int m_filmIndex = 0;
};
