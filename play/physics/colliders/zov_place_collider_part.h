#pragma once
#include "platform/core/object.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

class ZovSurfacePart;

// A place: an object dropped on it may be submitted into it and stuck there.
class ZovPlaceColliderPart : public ZovUnmoveColliderPart {
    QLLBY_COMPONENT(ZovPlaceColliderPart)

public:
    void Describe(platform::Fields& f) override;

    void InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) override;
    // Each object lying in the place is recorded as stuck there once per move collider, by the
    // first of its rules that names this place.
    void InitChildCount() override;

    platform::Ref<ZovSurfacePart> m_surfacePart;
    bool m_isSurfaceColForChar = false;
};
