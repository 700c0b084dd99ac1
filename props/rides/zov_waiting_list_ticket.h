#pragma once
#include "play/engine/components/zov_component_active.h"

// A numbered ticket of a waiting-number dispenser; its number indexes the display's sprites.
class ZovWaitingListTicket : public ZovComponentActive {
    QLLBY_COMPONENT(ZovWaitingListTicket)

public:
    void Describe(platform::Fields& f) override;

    int m_index = 0;
};
