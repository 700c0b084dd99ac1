#pragma once
#include <vector>

#include "platform/core/vector2.h"

namespace platform {

// Splits a simple outline (either winding, concave allowed) into convex counter-clockwise
// parts of at most kMaxVertices each, covering exactly the outline: ear clipping, then
// Hertel-Mehlhorn merging of neighbouring parts while the union stays convex and small.
// Repeated and collinear points are dropped first; an outline without area gives no part.
// A self-intersecting outline still gives parts, but which regions they cover is not defined.
class PolygonDecomposer {
public:
    static constexpr int kMaxVertices = 8;

    static std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline);

    // Twice the signed area: positive for counter-clockwise outlines.
    static float SignedArea2(const std::vector<Vector2>& outline);
    static bool IsConvex(const std::vector<Vector2>& ccwOutline);
    // Repeated and collinear points removed, counter-clockwise.
    static std::vector<Vector2> Clean(const std::vector<Vector2>& outline);
};

}  // namespace platform
