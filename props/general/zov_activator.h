#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/visibility_ev.h"

// Shows or hides an object when a scene event matches one of its receivers.
class ZovActivator : public ZovComponentActive {
    QLLBY_COMPONENT(ZovActivator)

public:
    void Describe(platform::Fields& f) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<VisibilityEv> m_visibilityEv;
};
