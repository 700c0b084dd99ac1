#pragma once
#include "play/physics/drag_collider_exit_type.h"

class ZovObject;
class ZovUnmoveColliderPart;

// What the collision controller tells about the place an object is stuck in.
class IPlaceHolder {
public:
    virtual ~IPlaceHolder() = default;
    // The place part the object is stuck in, or null.
    virtual ZovUnmoveColliderPart* GetPlacePart(ZovObject* obj) = 0;
    virtual void RemoveLastStickedData(ZovObject* draggedObj, DragColliderExitType exitType) = 0;
};
