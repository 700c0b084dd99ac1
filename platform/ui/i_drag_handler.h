#pragma once

namespace platform {

class PointerEventData;

// The pointer moved during a drag this node receives.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
