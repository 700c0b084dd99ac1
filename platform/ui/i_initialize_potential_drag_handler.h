#pragma once

namespace platform {

class PointerEventData;

// A press began on a node that may be dragged: before the threshold is passed.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
