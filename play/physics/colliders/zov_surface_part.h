#pragma once
#include "play/physics/colliders/zov_unmove_collider_part.h"

// A surface objects rest on; its box's width is the surface's length.
class ZovSurfacePart : public ZovUnmoveColliderPart {
    QLLBY_COMPONENT(ZovSurfacePart)

public:
    static constexpr float kMinHeight = 0.01f;

    // Keeps the box at least kMinHeight high, so objects can land on a flat line.
    void InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) override;
    // Each object lying on the surface counts as resting there.
    void InitChildCount() override;

    bool IsStackedWithFood = false;
};
