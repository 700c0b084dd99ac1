#pragma once
#include "platform/core/object.h"

class ZovCommonObjectCollisionDataChecker;
class ZovGameController;
class ZovMoveColliderPart;
class ZovUnmoveColliderPart;

// What every collider callback is handed: the scene, the type checker and the two parts.
struct ColliderTriggerData {
    platform::Ref<ZovGameController> gameController;
    // Owned by the collision controller, which outlives every callback of its scene.
    const ZovCommonObjectCollisionDataChecker* checker = nullptr;
    platform::Ref<ZovMoveColliderPart> collidedPart1;
    platform::Ref<ZovUnmoveColliderPart> collidedPart2;
};
