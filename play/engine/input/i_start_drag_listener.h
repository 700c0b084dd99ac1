#pragma once

// Told when its own object starts being dragged.
class IStartDragListener {
public:
    virtual ~IStartDragListener() = default;
    virtual void OnStartDrag() = 0;
};
