#pragma once

namespace platform {

class PointerEventData;

// The pointer left the node and everything below it.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace platform
