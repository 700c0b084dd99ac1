#pragma once
#include "platform/core/vector2.h"

namespace platform {
class Collider2D;
}
class ZovObject;
class ZovSurfacePart;

// What a release asks of the gravity controller: whether a place's linked surface takes the
// dropped object, and which surface the very next fall lands on.
class ISurfaceFromCollision {
public:
    virtual ~ISurfaceFromCollision() = default;
    virtual bool IsValidSurfaceForDrop(ZovObject* checkedObj, ZovSurfacePart* surfacePart,
                                       platform::Vector2 outOfBgOffset) = 0;
    virtual void SetSurfaceFromCollision(platform::Collider2D* surfaceFromCollision) = 0;
    // Null when no place reaction chose one.
    virtual platform::Collider2D* SurfaceFromCollision() const = 0;
};
