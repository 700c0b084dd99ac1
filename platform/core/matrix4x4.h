/*
 * Provides a 4x4 float matrix as a plain value type, with products, point and direction
 * transforms, and factories for scene transforms. Translate, Rotate and Scale go through TRS and
 * pass neutral values for the parts they leave out. The raw array and the (row, col) accessors
 * address the same storage, so callers may mix them if they keep the column-major order.
 * MultiplyPoint builds on MultiplyPoint3x4 and adds the divide a projection needs.
 */
#pragma once

#include <iosfwd>

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace platform {

// 4x4 float matrix, column-major: m[col * 4 + row]. Points are column vectors (M * p).
struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }

    // Takes the row first although storage runs by column: (1, 3) is m[3 * 4 + 1] = m[13], the y
    // translation. Indices are not range-checked.
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, const Vector4& v) {
        for (int r = 0; r < 4; ++r) m[col * 4 + r] = v[r];
    }
    constexpr void SetRow(int row, const Vector4& v) {
        for (int c = 0; c < 4; ++c) m[c * 4 + row] = v[c];
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        // A separate result keeps a and b intact while the sums read them, so a = a * b works. The
        // product applies b first: (a * b) * p equals a * (b * p) apart from rounding.
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
                r(row, c) = s;
            }
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
        Vector4 r;
        for (int row = 0; row < 4; ++row)
            r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
        return r;
    }
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        // Exact comparison with no tolerance: a matrix that is off by rounding differs, and one
        // holding a NaN differs even from itself. IsIdentity inherits this.
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }
    friend constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    // Full projective transform: divides by w (skipped when w is 0).
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        const Vector3 r = MultiplyPoint3x4(p);
        // An affine matrix gives w = 1 and skips the divide. With a bottom row of (0, 0, 1, 0), a
        // point at z = 4 gets w = 4 and its result is divided by 4.
        const float pw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return pw != 0.0f && pw != 1.0f ? r / pw : r;
    }
    // Affine transform, ignoring the bottom row.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        // Scale still applies, so a unit vector can change length.
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
        return r;
    }
    float Determinant() const;
    // General inverse. A singular (or numerically singular) matrix gives identity, never NaN;
    // callers that need a sensible inverse of a flattened transform must fix the scale first.
    Matrix4x4 Inverse() const;
    bool IsIdentity() const { return *this == identity(); }
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);

}  // namespace platform
