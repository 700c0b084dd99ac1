/*
 * Turns a sprite into textured quads around its pivot, then into transformed vertices and triangle
 * indices. LocalRect gives the outer rectangle, Axis cuts each axis into segments, and Quads
 * crosses the two lists into a grid. Append takes those quads, or one built directly for a simple
 * sprite, applies flips, matrix, tint and an optional ripple, and adds the result to the caller's
 * lists. WorldBounds puts the same rectangle and flips through the node's matrix.
 */
#include "platform/render/sprite_geometry.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace platform {

namespace {

// One piece of an axis: the span p0 to p1 shows the texture from u0 to u1.
struct Segment {
    float p0, p1;  // local units
    float u0, u1;  // texture fraction
};

// One axis: [lo, hi] in local units; the sprite's pixel span [px0, px1] with borders b0, b1
// (pixels); texSize pixels along the axis.
std::vector<Segment> Axis(float lo, float hi, float px0, float px1, float b0, float b1, float ppu, float texSize,
                          SpriteDrawMode mode) {
    std::vector<Segment> out;
    const float u0 = px0 / texSize, u1 = px1 / texSize;
    // Sliced without borders is just one stretched piece. Tiled without borders goes on, since its
    // middle still repeats.
    if (mode == SpriteDrawMode::Simple || (b0 <= 0 && b1 <= 0 && mode == SpriteDrawMode::Sliced)) {
        out.push_back({lo, hi, u0, u1});
        return out;
    }
    float w0 = b0 / ppu, w1 = b1 / ppu;
    const float length = hi - lo;
    // With borders of 0.2 each on a length of 0.2, k is 0.5 and each becomes 0.1. The second test
    // keeps the divisor above zero.
    if (w0 + w1 > length && w0 + w1 > 0) {
        // Too small for both borders: they shrink in proportion and the middle vanishes.
        const float k = length / (w0 + w1);
        w0 *= k;
        w1 *= k;
    }
    // Taken from the full pixel borders, not the shrunken widths, so a squeezed border still shows
    // all of its pixels.
    const float mu0 = (px0 + b0) / texSize, mu1 = (px1 - b1) / texSize;
    if (w0 > 0) out.push_back({lo, lo + w0, u0, mu0});
    const float m0 = lo + w0, m1 = hi - w1;
    if (m1 > m0) {
        if (mode == SpriteDrawMode::Sliced) {
            out.push_back({m0, m1, mu0, mu1});
        } else {
            const float tile = (px1 - px0 - b0 - b1) / ppu;
            // Borders that use up the sprite's pixels leave no tile to repeat. Stretching instead
            // avoids a zero or negative step, with which the loop below would not advance.
            if (tile <= 1e-6f) {
                out.push_back({m0, m1, mu0, mu1});
            } else {
                // A middle 2.5 long with tiles of 1 gives pieces of 1, 1 and 0.5, the last showing
                // half of the tile's texture. The small margin stops rounding from adding a sliver
                // at the end.
                for (float p = m0; p < m1 - 1e-6f; p += tile) {
                    const float e = std::min(p + tile, m1);
                    out.push_back({p, e, mu0, mu0 + (mu1 - mu0) * (e - p) / tile});
                }
            }
        }
    }
    if (w1 > 0) out.push_back({hi - w1, hi, mu1, u1});
    return out;
}

}  // namespace

// Simple ignores `size` and uses the sprite's own. A 2 x 1 rectangle with pivot (0.5, 0) spans x
// from -1 to 1 and y from 0 to 1.
Rect SpriteGeometry::LocalRect(const Sprite& sprite, SpriteDrawMode mode, Vector2 size) {
    const Vector2 piv = sprite.normalizedPivot();
    Vector2 s = mode == SpriteDrawMode::Simple ? Vector2{sprite.rect().width / sprite.pixelsPerUnit(),
                                                         sprite.rect().height / sprite.pixelsPerUnit()}
                                               : size;
    return Rect{-piv.x * s.x, -piv.y * s.y, s.x, s.y};
}

std::vector<SpriteGeometry::Quad> SpriteGeometry::Quads(const Sprite& sprite, SpriteDrawMode mode, Vector2 size) {
    const Rect local = LocalRect(sprite, mode, size);
    const Rect& r = sprite.rect();
    // At least 1, because Axis divides by it; a sprite without a texture also gets 1.
    const float tw = sprite.texture() ? static_cast<float>(std::max(1, sprite.texture()->width())) : 1.0f;
    const float th = sprite.texture() ? static_cast<float>(std::max(1, sprite.texture()->height())) : 1.0f;
    const Vector4& b = sprite.border();
    const float ppu = sprite.pixelsPerUnit();
    auto xs = Axis(local.xMin(), local.xMax(), r.xMin(), r.xMax(), b.x, b.z, ppu, tw, mode);
    auto ys = Axis(local.yMin(), local.yMax(), r.yMin(), r.yMax(), b.y, b.w, ppu, th, mode);
    std::vector<Quad> out;
    out.reserve(xs.size() * ys.size());
    // Rows run from bottom to top and each row from left to right, so a sprite with all four
    // borders and a middle gives 3 x 3 quads.
    for (auto& y : ys)
        for (auto& x : xs)
            out.push_back(Quad{Rect::MinMaxRect(x.p0, y.p0, x.p1, y.p1), Rect::MinMaxRect(x.u0, y.u0, x.u1, y.u1)});
    return out;
}

Bounds SpriteGeometry::WorldBounds(const Sprite* sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
                                   const Node& node) {
    // Without a sprite the bounds are a point at the node.
    if (!sprite) return Bounds(node.position(), Vector3::zero());
    Rect r = LocalRect(*sprite, mode, size);
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const Matrix4x4& m = node.localToWorldMatrix();
    // All four corners are transformed, since under rotation any of them may be the outermost.
    const Vector3 corners[4] = {
        m.MultiplyPoint3x4(Vector3{r.xMin() * fx, r.yMin() * fy, 0}),
        m.MultiplyPoint3x4(Vector3{r.xMax() * fx, r.yMin() * fy, 0}),
        m.MultiplyPoint3x4(Vector3{r.xMax() * fx, r.yMax() * fy, 0}),
        m.MultiplyPoint3x4(Vector3{r.xMin() * fx, r.yMax() * fy, 0}),
    };
    Vector3 mn = corners[0], mx = corners[0];
    for (auto& c : corners) {
        mn = Vector3::Min(mn, c);
        mx = Vector3::Max(mx, c);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    // A tilted node or an off-centre pivot could give the corners another middle depth; the node's
    // own z replaces it.
    b.center.z = node.position().z;
    return b;
}

// Existing entries in both lists are kept, and the new indices count from the start of the whole
// vertex list.
void SpriteGeometry::Append(const Sprite& sprite, SpriteDrawMode mode, Vector2 size, bool flipX, bool flipY,
                            const Matrix4x4& m, const Color& color, const Material* material, double time,
                            std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    Color tint = color;
    bool wave = false;
    Vector4 wavePos;
    float amplitude = 0.04f, length = 1.0f, speed = 2.0f;
    if (material && !material->destroyed()) {
        tint = tint * material->color();
        // Having this vector is what turns the ripple on; the other wave properties only override
        // the defaults above. The length must be above zero because the phase is divided by it.
        if (material->HasVector("_WaveWorldPosition")) {
            wave = true;
            wavePos = material->GetVector("_WaveWorldPosition");
            if (material->HasProperty("_WaveAmplitude")) amplitude = material->GetFloat("_WaveAmplitude");
            if (material->GetFloat("_WaveLength") > 0) length = material->GetFloat("_WaveLength");
            if (material->HasProperty("_WaveSpeed")) speed = material->GetFloat("_WaveSpeed");
        }
    }
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    // A rippling sprite is cut into columns so the wave shows along its width.
    const int columns = wave ? 8 : 1;
    // A simple sprite is one quad, made here without the lists of the sliced and tiled ones.
    Quad simple;
    // Declared outside the branches, like `simple`, because `all` only views their storage and is
    // read after them.
    std::vector<Quad> quads;
    std::span<const Quad> all;
    if (mode == SpriteDrawMode::Simple) {
        const Rect local = LocalRect(sprite, mode, size);
        const Rect& r = sprite.rect();
        const float tw = sprite.texture() ? static_cast<float>(std::max(1, sprite.texture()->width())) : 1.0f;
        const float th = sprite.texture() ? static_cast<float>(std::max(1, sprite.texture()->height())) : 1.0f;
        simple = Quad{Rect::MinMaxRect(local.xMin(), local.yMin(), local.xMax(), local.yMax()),
                      Rect::MinMaxRect(r.xMin() / tw, r.yMin() / th, r.xMax() / tw, r.yMax() / th)};
        all = std::span<const Quad>(&simple, 1);
    } else {
        quads = Quads(sprite, mode, size);
        all = quads;
    }
    // Sized once, then written in place: most sprites are one quad, drawn every frame.
    size_t vertex = vertices.size(), index = indices.size();
    // Each column edge has two vertices and each column six indices: 4 and 6 for a plain quad, 18
    // and 48 for a rippling one. The loops below must write exactly these counts.
    vertices.resize(vertex + all.size() * static_cast<size_t>(2 * (columns + 1)));
    indices.resize(index + all.size() * static_cast<size_t>(6 * columns));
    for (const Quad& q : all) {
        const int base = static_cast<int>(vertex);
        for (int c = 0; c <= columns; ++c) {
            const float t = static_cast<float>(c) / static_cast<float>(columns);
            const float lx = q.local.xMin() + q.local.width * t;
            const float u = q.uv.xMin() + q.uv.width * t;
            for (int row = 0; row < 2; ++row) {
                const float ly = row == 0 ? q.local.yMin() : q.local.yMax();
                const float v = row == 0 ? q.uv.yMin() : q.uv.yMax();
                // Flips come before the matrix, so they mirror the sprite about its pivot.
                Vector3 p = m.MultiplyPoint3x4(Vector3{lx * fx, ly * fy, 0});
                if (wave) {
                    // Phase counts whole waves from wavePos.x in transformed space, so crests
                    // travel outwards on both sides at `speed`. With the defaults at time 0, a
                    // distance of 0.25 gives phase 0.25, a sine of 1 and a lift of 0.04.
                    const float phase = std::fabs(p.x - wavePos.x) / length - static_cast<float>(time) * speed / length;
                    p.y += amplitude * std::sin(phase * 2.0f * Mathf::PI);
                }
                vertices[vertex++] = RenderVertex{p, Vector2{u, v}, tint};
            }
        }
        for (int c = 0; c < columns; ++c) {
            const int a = base + c * 2;  // bottom-left of this column; a + 1 is its top-left
            // Two triangles share the diagonal from bottom-left to top-right. With a = 0 the
            // indices are 0, 2, 3 and 0, 3, 1; the next column starts at 2 and reuses this one's
            // right edge.
            for (int k : {a, a + 2, a + 3, a, a + 3, a + 1}) indices[index++] = k;
        }
    }
}

}  // namespace platform
