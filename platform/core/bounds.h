/*
 * Keeps an axis-aligned box as centre and half-size and works out corners and full size on demand.
 * Setting a corner or taking in a point goes through SetMinMax, which rebuilds both fields, while
 * the containment, overlap and distance tests work from the derived corners.
 */
#pragma once

#include <iosfwd>

#include "platform/core/vector3.h"

namespace platform {

// Axis-aligned box as centre and half-size. All tests are inclusive of the faces.
struct Bounds {
    Vector3 center, extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // The opposite corner is read before anything is written, so it stays put. Nothing reorders
    // the corners: a v beyond max() gives negative extents.
    constexpr void SetMin(const Vector3& v) { SetMinMax(v, max()); }
    constexpr void SetMax(const Vector3& v) { SetMinMax(min(), v); }
    constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
        // extents comes first because center is built from it: corners 2 and 6 give extents 2,
        // then center 4.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes that only touch still intersect.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    constexpr void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    constexpr void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, since min and max are taken per axis.
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    // Each face moves by half the amount: 2 on an axis moves both faces out by 1.
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // The point itself when inside.
    constexpr Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
    // 0 inside.
    constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace platform
