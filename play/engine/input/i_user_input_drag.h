#pragma once
#include "play/engine/input/swipe_event_data.h"

// A component that is dragged with its object.
class IUserInputDrag {
public:
    virtual ~IUserInputDrag() = default;
    virtual void OnStartSDrag(const SwipeEventData& ev) = 0;
    virtual void OnDrag(const SwipeEventData& ev) = 0;
    virtual void OnEndDrag(const SwipeEventData& ev) = 0;
};
