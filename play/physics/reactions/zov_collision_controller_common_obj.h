#pragma once
#include "platform/core/object.h"
#include "play/physics/object_type.h"

class ZovCommonObjectCollisionDataChecker;
class ZovGameController;
class ZovMoveColliderPart;
class ZovMoveColliderSubPart;
class ZovPlaceColliderPart;
class ZovUnmoveColliderPart;

// The reactions the system applies itself when a dragged object touches, leaves or is dropped
// into a place, chosen by the mover's type and the place part's node name: drinks at refillers,
// holdables and characters on surface places, characters on the side panel, rubbish in a bin,
// feet on chairs, a pen's tip in ink. Everything else goes to both sides' callbacks, the mover's
// first.
class ZovCollisionControllerCommonObj {
public:
    explicit ZovCollisionControllerCommonObj(ZovGameController* gameController);
    ~ZovCollisionControllerCommonObj();

    void OnColDrag(ZovMoveColliderPart* collidedPart1, ZovUnmoveColliderPart* collidedPart2);
    void OnColDragExit(ZovMoveColliderPart* collidedPart1, ZovUnmoveColliderPart* collidedPart2);
    void OnColSubmit(ZovMoveColliderPart* collidedPart1, ZovPlaceColliderPart* collidedPart2);
    void OnSubPartEnter(ZovMoveColliderSubPart* subpart, ZovPlaceColliderPart* collidedPart2);
    void OnSubPartExit(ZovMoveColliderSubPart* subpart, ZovPlaceColliderPart* collidedPart2);
    bool IsChar(ZovMoveColliderPart* collidedPart1) const;

private:
    bool Is(ZovMoveColliderPart* mover, ObjectType type) const;
    // The scene's type table, through the collision controller that owns it.
    ZovCommonObjectCollisionDataChecker* Checker() const;

    platform::Ref<ZovGameController> m_gameController;
};
