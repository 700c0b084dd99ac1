#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

// Switches its object's static colliders (and those of the objects below it) off and on at
// events. The entries below are dropped when one of those objects starts to be dragged.
class ZovUnmoveColliderDisabler : public ZovComponentActive, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovUnmoveColliderDisabler)

public:
    void Describe(platform::Fields& f) override;

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Nothing changes, below either, when its own object has no static collider.
    void SetDisable(bool isDisable);

    std::vector<BaseReceiverEv> m_onDisable;
    std::vector<BaseReceiverEv> m_onEnable;
};
