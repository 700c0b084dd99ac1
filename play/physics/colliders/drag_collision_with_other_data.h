#pragma once
#include <cstdint>

#include "platform/core/object.h"

class ZovMoveColliderPart;
class ZovPlaceColliderPart;

// One touch between a dragged object's move part and a place part.
class DragCollisionWithOtherData {
public:
    DragCollisionWithOtherData() = default;
    DragCollisionWithOtherData(ZovMoveColliderPart* colliderPart1, ZovPlaceColliderPart* colliderPart2, bool isTrigger,
                               float needBottomDistance);

    // World distance between the centres of the two boxes; 0 when either is gone.
    float Distance() const;

    platform::Ref<ZovMoveColliderPart> m_colliderPart1;
    platform::Ref<ZovPlaceColliderPart> m_colliderPart2;
    bool m_isTrigger = false;
    float m_needBottomDistance = 0;
};

class ZovObject;

// An object recorded as stuck in a place.
struct LastStickedData {
    DragCollisionWithOtherData m_dragColWithOther;
    platform::Ref<ZovObject> m_obj;
};

// How many current touches point at a part of one touched object.
struct DragCollisionWithOtherZovObjects {
    platform::Ref<ZovObject> m_otherZovObj;
    int32_t m_countAppear = 0;
};
