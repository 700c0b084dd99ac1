/*
 * Turns the visible texels of a sprite into simplified polygons. FromSprite thresholds alpha into
 * a mask and hands it to TraceMask, which flood-fills the solid regions, drops tiny ones, emits
 * directed edges where solid meets empty, chains those edges into loops and thins the loops out.
 * The loops come back in texel corners, and FromSprite then shifts and scales them to the sprite's
 * pivot and units. When there is nothing to read or trace, the sprite's bounds stand in as a
 * rectangle.
 */
#include "platform/physics/sprite_outline.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/polygon_decomposer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace platform {

namespace {

// One texel side as a directed edge between grid corners, whose ids are y * (w + 1) + x.
// Directions are numbered so that (dir + 1) % 4 is a left turn.
struct Edge {
    int from, to;
    int dir;  // 0 +x, 1 +y, 2 -x, 3 -y
    bool used = false;
};

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 == 0.0f) return (p - a).Magnitude();
    const float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return (p - (a + ab * t)).Magnitude();
}

// Marks the points strictly between first and last that must stay, splitting at the worst one. It
// does not mark the two ends, so the caller has to.
void DouglasPeucker(const std::vector<Vector2>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float worst = -1.0f;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        const float d = SegmentDistance(pts[i], pts[first], pts[last]);
        if (d > worst) {
            worst = d;
            index = i;
        }
    }
    if (worst <= tol) return;
    keep[index] = true;
    DouglasPeucker(pts, first, index, tol, keep);
    DouglasPeucker(pts, index, last, tol, keep);
}

// Closed-loop simplification anchored at the first point and the point farthest from it.
std::vector<Vector2> SimplifyLoop(const std::vector<Vector2>& loop, float tol) {
    const size_t n = loop.size();
    // Small loops come back as they are, so a one-texel square survives a tolerance larger than
    // itself.
    if (n <= 4) return loop;
    size_t far = 0;
    float best = -1.0f;
    for (size_t i = 1; i < n; ++i) {
        const float d = (loop[i] - loop[0]).SqrMagnitude();
        if (d > best) {
            best = d;
            far = i;
        }
    }
    // Repeating the start point at index n makes the way back from far an ordinary open stretch;
    // the copy is not written out, as the output loop stops at n - 1.
    std::vector<Vector2> ring(loop);
    ring.push_back(loop[0]);
    std::vector<bool> keep(ring.size(), false);
    keep[0] = keep[far] = keep[n] = true;
    DouglasPeucker(ring, 0, far, tol, keep);
    DouglasPeucker(ring, far, n, tol, keep);
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(ring[i]);
    return out;
}

}  // namespace

std::vector<std::vector<Vector2>> SpriteOutline::TraceMask(const std::vector<uint8_t>& mask, int w, int h,
                                                           float tolerance) {
    std::vector<std::vector<Vector2>> result;
    if (w <= 0 || h <= 0 || mask.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return result;
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * static_cast<size_t>(w) + x] != 0;
    };

    // 4-connected regions; stray dots are left out.
    std::vector<int> label(mask.size(), -1);
    std::vector<int> sizes;
    std::vector<int> stack;
    int total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if (!solid(x, y) || label[i] >= 0) continue;
            const int id = static_cast<int>(sizes.size());
            sizes.push_back(0);
            // Labelled when pushed, not when popped, so no texel is stacked or counted twice.
            label[i] = id;
            stack.assign(1, static_cast<int>(i));
            while (!stack.empty()) {
                const int cur = stack.back();
                stack.pop_back();
                ++sizes[static_cast<size_t>(id)];
                const int cx = cur % w, cy = cur / w;
                const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; ++k) {
                    if (!solid(nx[k], ny[k])) continue;
                    const size_t ni = static_cast<size_t>(ny[k]) * static_cast<size_t>(w) + static_cast<size_t>(nx[k]);
                    if (label[ni] >= 0) continue;
                    label[ni] = id;
                    stack.push_back(static_cast<int>(ni));
                }
            }
            total += sizes.back();
        }
    if (total == 0) return result;
    // Whole-number division: 250 solid texels give 2, so single dots go; below 200 the limit is 1
    // and every region stays.
    const int minSize = std::max(1, total / 100);

    // Boundary edges with the solid side on the left, so outer loops run counter-clockwise.
    const int vw = w + 1;
    auto vid = [vw](int x, int y) { return y * vw + x; };
    std::vector<Edge> edges;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if (label[i] < 0 || sizes[static_cast<size_t>(label[i])] < minSize) continue;
            // A solid 4-neighbour belongs to the same region, so testing solid() alone is enough
            // here. A lone texel at (0, 0) gives (0, 0), (1, 0), (1, 1), (0, 1) and back.
            if (!solid(x, y - 1)) edges.push_back({vid(x, y), vid(x + 1, y), 0});
            if (!solid(x + 1, y)) edges.push_back({vid(x + 1, y), vid(x + 1, y + 1), 1});
            if (!solid(x, y + 1)) edges.push_back({vid(x + 1, y + 1), vid(x, y + 1), 2});
            if (!solid(x - 1, y)) edges.push_back({vid(x, y + 1), vid(x, y), 3});
        }
    // At most two edges leave a grid corner (where two regions meet diagonally).
    std::vector<int> out1(static_cast<size_t>(vw) * static_cast<size_t>(h + 1), -1), out2(out1.size(), -1);
    for (size_t e = 0; e < edges.size(); ++e) {
        auto& slot = out1[static_cast<size_t>(edges[e].from)] < 0 ? out1 : out2;
        slot[static_cast<size_t>(edges[e].from)] = static_cast<int>(e);
    }

    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        std::vector<Vector2> loop;
        int e = static_cast<int>(start);
        while (e >= 0 && !edges[static_cast<size_t>(e)].used) {
            Edge& cur = edges[static_cast<size_t>(e)];
            cur.used = true;
            loop.push_back(Vector2{static_cast<float>(cur.from % vw), static_cast<float>(cur.from / vw)});
            const int a = out1[static_cast<size_t>(cur.to)], b = out2[static_cast<size_t>(cur.to)];
            // Where two regions touch at a corner, turn left: each loop stays around its own region.
            int next = a;
            // With texels (0, 0) and (1, 1) solid, the edge going up into corner (1, 1) has dir 1;
            // dir 2 leads back along the first texel, dir 0 off along the second.
            if (b >= 0 && edges[static_cast<size_t>(b)].dir == (cur.dir + 1) % 4) next = b;
            if (next >= 0 && edges[static_cast<size_t>(next)].used) next = (next == a) ? b : a;
            e = next;
        }
        // Corners only: the grid walk puts a point on every texel edge.
        std::vector<Vector2> corners = PolygonDecomposer::Clean(loop);
        // The sign is taken from the raw loop because Clean returns counter-clockwise points
        // whatever it was given, which would hide the holes.
        if (corners.size() < 3 || PolygonDecomposer::SignedArea2(loop) <= 0.0f) continue;  // holes wind clockwise
        float tol = std::max(tolerance, 0.0f);
        std::vector<Vector2> simple = SimplifyLoop(corners, tol);
        // Each round starts again from corners, so errors do not pile up. A tolerance of 0 goes to
        // 0.5, then 0.75; the loop ends because a large enough tolerance leaves just the two
        // anchors.
        while (static_cast<int>(simple.size()) > kMaxPoints) {
            tol = std::max(tol * 1.5f, 0.5f);
            simple = SimplifyLoop(corners, tol);
        }
        // The anchors are kept even when they end up on a straight line, so clean once more; a
        // loop flattened to fewer than three points is dropped.
        simple = PolygonDecomposer::Clean(simple);
        if (simple.size() >= 3) result.push_back(std::move(simple));
    }
    return result;
}

std::vector<Vector2> SpriteOutline::RectOutline(const Sprite& sprite) {
    const Bounds b = sprite.bounds();
    const Vector3 lo = b.min(), hi = b.max();
    return {Vector2{lo.x, lo.y}, Vector2{hi.x, lo.y}, Vector2{hi.x, hi.y}, Vector2{lo.x, hi.y}};
}

std::vector<std::vector<Vector2>> SpriteOutline::FromSprite(const Sprite& sprite) {
    const Texture* tex = sprite.texture().get();
    const Rect& r = sprite.rect();
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    // Testing the size here also keeps a negative width or height from becoming a huge size_t
    // below.
    if (!tex || !tex->isReadable() || sprite.isPlaceholder() || w <= 0 || h <= 0) return {RectOutline(sprite)};

    std::vector<uint8_t> mask(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                tex->GetPixel32(x0 + x, y0 + y).a >= kAlphaThreshold ? 1 : 0;
    auto loops = TraceMask(mask, w, h);
    if (loops.empty()) return {RectOutline(sprite)};

    const Vector2 pivot = sprite.pivot();
    const float ppu = sprite.pixelsPerUnit();
    // With pivot (16, 16) and 100 pixels per unit, corner (32, 0) becomes (0.16, -0.16).
    for (auto& loop : loops)
        for (auto& p : loop) p = Vector2{(p.x - pivot.x) / ppu, (p.y - pivot.y) / ppu};
    return loops;
}

}  // namespace platform
