#pragma once
#include <vector>

#include "platform/physics/collider_2d.h"

namespace platform {

// One or more outlines (paths) in the node's space; the collider is their union. Concave
// outlines are split into convex parts of at most 8 vertices. Added without an outline, it fits
// itself to the sprite of the node's SpriteRenderer when it first wakes (see FitToSprite).
class PolygonCollider2D : public Collider2D {
    QLLBY_COMPONENT(PolygonCollider2D)

public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    // Empty for an index out of range.
    const std::vector<Vector2>& GetPath(int index) const;
    // Grows the path count when needed.
    void SetPath(int index, std::vector<Vector2> points);
    // Path 0.
    const std::vector<Vector2>& points() const { return GetPath(0); }
    // Replaces every path with this one outline.
    void SetPoints(std::vector<Vector2> points);
    int GetTotalPointCount() const;

    // Replaces the outlines with the sprite's: its alpha outline when the texture can be read,
    // else its rectangle; a unit box around the origin when the node draws no sprite.
    void FitToSprite();

    // Authored as "paths" (a list of outlines) or "points" (one outline); saved as "paths".
    void Describe(Fields& fields) override;
    void Awake() override;

protected:
    void BuildLocalGeometry(LocalGeometry& out) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace platform
