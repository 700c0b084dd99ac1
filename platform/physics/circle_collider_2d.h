#pragma once
#include "platform/physics/collider_2d.h"

namespace platform {

// A circle around the offset. Under a non-uniform scale it stays round, with the radius scaled
// by the larger of the node's world x and y scales.
class CircleCollider2D : public Collider2D {
    QLLBY_COMPONENT(CircleCollider2D)

public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Describe(Fields& fields) override;

protected:
    void BuildLocalGeometry(LocalGeometry& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
