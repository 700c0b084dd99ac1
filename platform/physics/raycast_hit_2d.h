#pragma once
#include "platform/core/object.h"
#include "platform/core/vector2.h"

namespace platform {

class Collider2D;

// One hit of a ray or shape cast. `collider` reads null once that collider is gone.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    // Where the cast touched the collider (the cast's origin when it started inside).
    Vector2 point;
    // Surface normal of the collider at `point`, facing the cast; the reverse of the cast
    // direction for a cast that started inside.
    Vector2 normal;
    // Along the normalised cast direction, from the origin; 0 for a cast that started inside.
    float distance = 0;
    // distance / the cast's length (0 for an unlimited cast).
    float fraction = 0;
    // Centre of the cast shape at the hit (the point itself for rays).
    Vector2 centroid;

    explicit operator bool() const { return collider.Get() != nullptr; }
};

}  // namespace platform
