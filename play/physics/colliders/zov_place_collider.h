#pragma once
#include "play/physics/colliders/zov_unmove_collider.h"

// A static collider whose parts are places a dropped object can be submitted into.
class ZovPlaceCollider : public ZovUnmoveCollider {
    QLLBY_COMPONENT(ZovPlaceCollider)

public:
    void Describe(platform::Fields& f) override;

    // Lowers the object in the choice of the topmost touched object at release.
    bool m_lowPriority = false;
};
