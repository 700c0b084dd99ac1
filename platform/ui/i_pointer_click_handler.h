#pragma once

namespace platform {

class PointerEventData;

// Released over the node that was pressed, with no drag handed to another receiver.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace platform
