#pragma once

// Told when its own object stops being dragged.
class IEndDragListener {
public:
    virtual ~IEndDragListener() = default;
    virtual void OnEndDrag() = 0;
};
