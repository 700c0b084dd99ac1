#pragma once
#include <functional>

class ZovMoveColliderPart;
class ZovPlaceColliderPart;

// The destruction controller's throw-away of an object dropped into a garbage place: stuck into
// the place, its destroy animation, then gone; onDestroyDone runs after that.
class IStickAndDestroyer {
public:
    virtual ~IStickAndDestroyer() = default;
    virtual void StickAndDestroy(ZovMoveColliderPart* collidedPart1, ZovPlaceColliderPart* collidedPart2,
                                 std::function<void()> onDestroyDone) = 0;
};
