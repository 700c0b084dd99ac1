#pragma once
#include "play/engine/components/i_component.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/events/event_scope.h"

// A component that can be switched on and off and takes part in scene events.
class IActiveComponent : public virtual IComponent {
public:
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    // Whether the component handled the event.
    virtual bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) = 0;
    // Stamps the record with the owner's name and offers it to the scene.
    virtual void BroadcastEvent(BaseSenderEv& ev) = 0;

    IActiveComponent* ActiveFace() final { return this; }
};
