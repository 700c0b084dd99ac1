#pragma once

#include <iosfwd>

#include "platform/core/mathf.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace platform {

// Axis-aligned 2D rectangle from a corner (x, y) and a size; y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 position() const { return {x, y}; }

    // Edge setters keep the opposite edge where it is.
    constexpr void SetXMin(float v) {
        width = xMax() - v;
        x = v;
    }
    constexpr void SetYMin(float v) {
        height = yMax() - v;
        y = v;
    }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetMin(Vector2 v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    constexpr void SetMax(Vector2 v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }
    // Keeps the size.
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    constexpr void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    // Keeps the corner (x, y).
    constexpr void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }

    // Min edges inside, max edges outside, so tiled rects never both claim a point.
    // allowInverse also accepts rects with negative width or height.
    constexpr bool Contains(Vector2 p, bool allowInverse = false) const {
        if (!allowInverse) return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
        const float x0 = Mathf::Min(xMin(), xMax()), x1 = Mathf::Max(xMin(), xMax());
        const float y0 = Mathf::Min(yMin(), yMax()), y1 = Mathf::Max(yMin(), yMax());
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    }
    constexpr bool Contains(const Vector3& p, bool allowInverse = false) const {
        return Contains(p.xy(), allowInverse);
    }
    // Touching edges do not overlap.
    constexpr bool Overlaps(const Rect& o, bool allowInverse = false) const {
        Rect a = *this, b = o;
        if (allowInverse) {
            a = a.Ordered();
            b = b.Ordered();
        }
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

    // (0,0) is the min corner, (1,1) the max corner; not clamped.
    constexpr Vector2 NormalizedToPoint(Vector2 n) const { return {x + width * n.x, y + height * n.y}; }
    // Clamped to [0, 1]; a zero-size axis gives 0.
    constexpr Vector2 PointToNormalized(Vector2 p) const {
        return {Mathf::InverseLerp(xMin(), xMax(), p.x), Mathf::InverseLerp(yMin(), yMax(), p.y)};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

private:
    constexpr Rect Ordered() const {
        return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()), Mathf::Max(xMin(), xMax()),
                          Mathf::Max(yMin(), yMax()));
    }
};

std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace platform
