#pragma once

namespace platform {

class PointerEventData;

// The press that began on the node ended (or its drag went to another receiver).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace platform
