#pragma once

namespace platform {

class PointerEventData;

// A drag was released over the node.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace platform
