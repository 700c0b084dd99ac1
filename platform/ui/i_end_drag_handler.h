#pragma once

namespace platform {

class PointerEventData;

// The drag this node receives ended (the pointer was released).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
