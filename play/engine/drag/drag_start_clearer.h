#pragma once

class ZovObject;

// Drops the disablers of an object's static colliders that a drag start clears. Kept apart from
// the draggable: the collider and tap headers each define their own DisablerData.
class DragStartClearer {
public:
    static void ClearColliderDisablers(ZovObject* obj);
};
