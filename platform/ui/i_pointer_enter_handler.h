#pragma once

namespace platform {

class PointerEventData;

// The pointer came over the node (or a node below it).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace platform
