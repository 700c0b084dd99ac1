#pragma once
#include "play/physics/colliders/zov_unmove_collider.h"

// A static collider whose parts are surfaces falling objects land on.
class ZovSurface : public ZovUnmoveCollider {
    QLLBY_COMPONENT(ZovSurface)
};
