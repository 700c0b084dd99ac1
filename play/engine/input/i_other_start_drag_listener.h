#pragma once

class ZovObject;

// Told when some other object starts being dragged.
class IOtherStartDragListener {
public:
    virtual ~IOtherStartDragListener() = default;
    virtual void OnOtherObjectDrag(ZovObject* draggedObj) = 0;
};
