/*
 * Splits a simple outline into convex parts small enough for kMaxVertices. Decompose first has
 * Clean weld, straighten and orient the points counterclockwise, and returns a small convex result
 * as it is. Otherwise Triangulate clips ears, and neighbouring parts are joined greedily while
 * they stay convex and within the limit. Between those steps a part is a ring of indices into the
 * cleaned points, so shared edges are found by comparing integers, not coordinates. The helpers
 * rely on the counterclockwise order that Clean sets up.
 */
#include "platform/physics/polygon_decomposer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

// Turn at `b` relative to the edge lengths: 0 for collinear, positive for a left turn.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 e1 = b - a, e2 = c - b;
    // Dividing by both lengths leaves the sine of the turning angle, so one tolerance suits
    // outlines of any size. A square's corner gives 1, while a spike that doubles straight back
    // gives 0, like a straight line. A zero-length edge also counts as flat.
    const float len = e1.Magnitude() * e2.Magnitude();
    return len > 0.0f ? Vector2::Cross(e1, e2) / len : 0.0f;
}

// Tolerance on the sine returned by Turn, not a distance.
constexpr float kFlat = 1e-6f;

// Needs a, b, c counterclockwise. Points on the border count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Tests each corner against its neighbours in the input ring, not against those already kept. Only
// indices are dropped; pts stays whole for the other parts.
std::vector<int> StripCollinear(const std::vector<Vector2>& pts, const std::vector<int>& ring) {
    std::vector<int> out;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[static_cast<size_t>(ring[(i + n - 1) % n])];
        const Vector2 b = pts[static_cast<size_t>(ring[i])];
        const Vector2 c = pts[static_cast<size_t>(ring[(i + 1) % n])];
        if (std::fabs(Turn(a, b, c)) > kFlat) out.push_back(ring[i]);
    }
    return out;
}

// Expects a counterclockwise ring, where a right turn marks a dent. Flat corners pass.
bool RingConvex(const std::vector<Vector2>& pts, const std::vector<int>& ring) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[static_cast<size_t>(ring[(i + n - 1) % n])];
        const Vector2 b = pts[static_cast<size_t>(ring[i])];
        const Vector2 c = pts[static_cast<size_t>(ring[(i + 1) % n])];
        if (Turn(a, b, c) < -kFlat) return false;
    }
    return true;
}

// Ear clipping: cuts off a convex corner whose triangle holds no other remaining point, then
// starts again on the smaller ring. Each round of the outer loop removes exactly one index, so it
// ends, with at most n - 2 triangles for n points.
std::vector<std::vector<int>> Triangulate(const std::vector<Vector2>& pts) {
    std::vector<std::vector<int>> tris;
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) idx[i] = static_cast<int>(i);
    auto P = [&](int i) { return pts[static_cast<size_t>(i)]; };

    while (idx.size() > 3) {
        const size_t m = idx.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            const int i0 = idx[(k + m - 1) % m], i1 = idx[k], i2 = idx[(k + 1) % m];
            const Vector2 a = P(i0), b = P(i1), c = P(i2);
            // A reflex or flat corner can't be an ear, and InTriangle below needs the left turn
            // this guarantees.
            if (Turn(a, b, c) <= kFlat) continue;
            bool blocked = false;
            for (int j : idx) {
                if (j == i0 || j == i1 || j == i2) continue;
                const Vector2 p = P(j);
                // An outline that touches itself has the same position under two indices; without
                // this the twin would block the ear, as the border counts as inside.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({i0, i1, i2});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (clipped) continue;
        // No clean ear (a self-touching outline): take the sharpest convex corner, or drop a flat one.
        size_t best = 0;
        // Below any sine, so the first corner already replaces it.
        float bestTurn = -2.0f;
        for (size_t k = 0; k < m; ++k) {
            const float t = Turn(P(idx[(k + m - 1) % m]), P(idx[k]), P(idx[(k + 1) % m]));
            if (t > bestTurn) {
                bestTurn = t;
                best = k;
            }
        }
        if (bestTurn > kFlat) tris.push_back({idx[(best + m - 1) % m], idx[best], idx[(best + 1) % m]});
        // The index goes even when no triangle was added, otherwise the loop would never finish.
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(best));
    }
    if (idx.size() == 3 && Turn(P(idx[0]), P(idx[1]), P(idx[2])) > kFlat) tris.push_back(idx);
    return tris;
}

// The union of two parts sharing the edge a→b (in `first`) / b→a (in `second`), or empty.
std::vector<int> Join(const std::vector<int>& first, const std::vector<int>& second) {
    // Both rings run counterclockwise, so a shared edge appears in opposite directions. With
    // {0,1,2} and {0,2,3} the edge is 2→0 in the first: the first loop writes 0, 1, 2, the second
    // adds 3. The result has n1 + n2 - 2 entries, and the first shared edge found is used.
    const size_t n1 = first.size(), n2 = second.size();
    for (size_t s = 0; s < n1; ++s) {
        const int a = first[s], b = first[(s + 1) % n1];
        for (size_t t = 0; t < n2; ++t) {
            if (second[t] != b || second[(t + 1) % n2] != a) continue;
            std::vector<int> ring;
            // first from b round to a, then second from after a round to before b.
            for (size_t k = 0; k < n1; ++k) ring.push_back(first[(s + 1 + k) % n1]);
            for (size_t k = 2; k < n2; ++k) ring.push_back(second[(t + k) % n2]);
            return ring;
        }
    }
    return {};
}

}  // namespace

// Shoelace sum: twice the area, positive for counterclockwise. A counterclockwise unit square
// gives 2.
float PolygonDecomposer::SignedArea2(const std::vector<Vector2>& outline) {
    float a = 0.0f;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) a += Vector2::Cross(outline[i], outline[(i + 1) % n]);
    return a;
}

// A clockwise outline fails even when it is convex, so orient it first.
bool PolygonDecomposer::IsConvex(const std::vector<Vector2>& ccw) {
    const size_t n = ccw.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Turn(ccw[(i + n - 1) % n], ccw[i], ccw[(i + 1) % n]) < -kFlat) return false;
    return true;
}

std::vector<Vector2> PolygonDecomposer::Clean(const std::vector<Vector2>& outline) {
    float extent = 0.0f;
    for (auto& p : outline) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The weld distance grows with the largest coordinate, as float spacing does: 0.001 at an
    // extent of 1000, and never below 1e-6.
    const float weld = 1e-6f * std::max(1.0f, extent);

    std::vector<Vector2> pts;
    for (auto& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Compared with the last point kept, so a run of tiny steps still adds a point once it has
        // moved far enough.
        if (!pts.empty() && (p - pts.back()).SqrMagnitude() <= weld * weld) continue;
        pts.push_back(p);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() <= weld * weld) pts.pop_back();

    // Collinear points and spikes; removing one can flatten its neighbour, so repeat.
    for (bool changed = true; changed && pts.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const size_t n = pts.size();
            if (std::fabs(Turn(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= kFlat) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The next point has slid into slot i and must be tested too. At i = 0 the
                // unsigned value wraps, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) return {};
    const float area2 = SignedArea2(pts);
    // The limit scales with the extent squared, as area does. The sum is signed, so a figure eight
    // whose lobes cancel is dropped as well.
    if (std::fabs(area2) <= 1e-9f * std::max(1.0f, extent * extent)) return {};
    if (area2 < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<std::vector<Vector2>> PolygonDecomposer::Decompose(const std::vector<Vector2>& outline) {
    const std::vector<Vector2> pts = Clean(outline);
    if (pts.empty()) return {};
    // A convex outline with too many vertices goes on to be split like a concave one.
    if (pts.size() <= static_cast<size_t>(kMaxVertices) && IsConvex(pts)) return {pts};

    std::vector<std::vector<int>> parts = Triangulate(pts);
    for (bool merged = true; merged;) {
        // Each merge shifts the list and may open new joins, so the search restarts from the first
        // pair. It ends because every merge removes one part.
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i) {
            for (size_t j = i + 1; j < parts.size() && !merged; ++j) {
                std::vector<int> ring = Join(parts[i], parts[j]);
                if (ring.empty()) continue;
                // Joining can leave corners flat where the parts met. Dropping them before the
                // size check lets a ring one over the limit pass if one corner is flat.
                ring = StripCollinear(pts, ring);
                if (ring.size() > static_cast<size_t>(kMaxVertices) || !RingConvex(pts, ring)) continue;
                parts[i] = std::move(ring);
                // j is always greater than i, so erasing it leaves the merged part in place.
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }

    std::vector<std::vector<Vector2>> out;
    out.reserve(parts.size());
    for (auto& ring : parts) {
        std::vector<Vector2> part;
        part.reserve(ring.size());
        for (int i : ring) part.push_back(pts[static_cast<size_t>(i)]);
        out.push_back(std::move(part));
    }
    return out;
}

}  // namespace platform
