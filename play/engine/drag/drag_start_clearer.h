#pragma once

class ZovObject;

// Drops the disablers of an object's static colliders that a drag start clears.
class DragStartClearer {
public:
    static void ClearColliderDisablers(ZovObject* obj);
};
