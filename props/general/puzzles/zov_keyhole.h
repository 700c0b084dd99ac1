#pragma once
#include "play/physics/colliders/zov_place_collider_part.h"

// The place part a key goes into; keys pass over it while it is open.
class ZovKeyhole : public ZovPlaceColliderPart {
    QLLBY_COMPONENT(ZovKeyhole)

public:
    bool IsOpen = false;
};
