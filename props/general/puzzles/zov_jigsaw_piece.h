#pragma once
#include "play/engine/components/zov_component_active.h"

// A numbered jigsaw piece, to be dropped into the slot of its number.
class ZovJigsawPiece : public ZovComponentActive {
    QLLBY_COMPONENT(ZovJigsawPiece)

public:
    void Describe(platform::Fields& f) override;

    int m_jigsawID = 0;
};
