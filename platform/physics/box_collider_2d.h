#pragma once
#include "platform/physics/collider_2d.h"

namespace platform {

// An axis-aligned box in the node's space (it turns, scales and skews with the node).
class BoxCollider2D : public Collider2D {
    QLLBY_COMPONENT(BoxCollider2D)

public:
    // Local width and height; negative values count as their magnitude.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    void Describe(Fields& fields) override;

protected:
    void BuildLocalGeometry(LocalGeometry& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace platform
