#pragma once

namespace platform {

class PointerEventData;

// A press began on the node: it becomes the event's press target.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace platform
