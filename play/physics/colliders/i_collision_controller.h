#pragma once
#include "play/physics/drag_collider_exit_type.h"

namespace platform {
class Collider2D;
}
class ZovCommonObjectCollisionDataChecker;
class ZovMoveCollider;
class ZovMoveColliderPart;
class ZovMoveColliderSubPart;
class ZovObject;
class ZovPlaceColliderPart;

// What the colliders need of the scene's collision controller: the overlap reports of the
// dragged object's parts, the objects found lying in places at scene start, and the type table.
class ICollisionController {
public:
    virtual ~ICollisionController() = default;
    virtual ZovObject* DraggedObj() const = 0;
    // Null when the scene has no type table.
    virtual const ZovCommonObjectCollisionDataChecker* CommonObjectColDataChecker() const = 0;
    virtual void OnDragCollidedEnter(ZovMoveColliderPart* part1, platform::Collider2D* other) = 0;
    virtual void OnDragCollidedExit(ZovMoveColliderPart* part1, platform::Collider2D* other,
                                    DragColliderExitType exitType) = 0;
    virtual void OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) = 0;
    virtual void OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) = 0;
    virtual void InitLastStickedData(ZovPlaceColliderPart* parentPart, ZovMoveCollider* child) = 0;
};
