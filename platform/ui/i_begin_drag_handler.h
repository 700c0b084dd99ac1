#pragma once

namespace platform {

class PointerEventData;

// The pointer moved past the drag threshold; this node receives the drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
