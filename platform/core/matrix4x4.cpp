/*
 * Builds 4x4 transforms from position, rotation and scale, and computes their determinant, inverse
 * and printed form. TRS fills m column by column, with the translation in m[12] to m[14]. Inverse
 * takes a short 3x3 route when the bottom row is exactly 0, 0, 0, 1 and a full cofactor expansion
 * otherwise, working in double and narrowing to float at the end. A matrix it cannot invert gives
 * the identity, so the result alone does not tell a caller that inversion failed.
 */
#include "platform/core/matrix4x4.h"

#include <cmath>
#include <ostream>

namespace platform {

namespace {

// Below this |det| / (product of column lengths) the columns are parallel within float noise.
constexpr double kSingularRatio = 1e-5;

bool AllFinite(const Matrix4x4& a) {
    for (float v : a.m)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

// Scales first, then rotates, then moves. q must have unit length, since nothing here normalises
// it and the rotation terms assume it. A quarter turn about z has z = w = 0.7071, so m[0] is 0 and
// m[1] is s.x: with s.x = 2 the point (1, 0, 0) goes to (0, 2, 0) plus p.
Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * s.x;
    r.m[1] = 2.0f * (xy + wz) * s.x;
    r.m[2] = 2.0f * (xz - wy) * s.x;
    r.m[4] = 2.0f * (xy - wz) * s.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * s.y;
    r.m[6] = 2.0f * (yz + wx) * s.y;
    r.m[8] = 2.0f * (xz + wy) * s.z;
    r.m[9] = 2.0f * (yz - wx) * s.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * s.z;
    // m[3], m[7] and m[11] are not written here and keep what the default constructor gives them.
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1.0f;
    return r;
}

float Matrix4x4::Determinant() const {
    const Matrix4x4& a = *this;
    double det = 0.0;
    // Laplace expansion along the bottom row via 3x3 minors.
    auto minor3 = [&a](int skipCol) {
        // Collects the three columns that remain: skipping 1 leaves 0, 2, 3.
        int c[3], n = 0;
        for (int i = 0; i < 4; ++i)
            if (i != skipCol) c[n++] = i;
        // Widens each element before it is multiplied, so the products and their differences are
        // taken in double.
        auto e = [&a](int r, int col) { return double(a(r, col)); };
        return e(0, c[0]) * (e(1, c[1]) * e(2, c[2]) - e(1, c[2]) * e(2, c[1])) -
               e(0, c[1]) * (e(1, c[0]) * e(2, c[2]) - e(1, c[2]) * e(2, c[0])) +
               e(0, c[2]) * (e(1, c[0]) * e(2, c[1]) - e(1, c[1]) * e(2, c[0]));
    };
    for (int col = 0; col < 4; ++col) {
        // Signs run -, +, -, + from column 0. With a bottom row of 0, 0, 0, 1 only the last term
        // counts, and the result is the determinant of the upper 3x3 part.
        const double sign = ((3 + col) % 2 == 0) ? 1.0 : -1.0;
        det += sign * double(a(3, col)) * minor3(col);
    }
    return static_cast<float>(det);
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    if (a(3, 0) == 0.0f && a(3, 1) == 0.0f && a(3, 2) == 0.0f && a(3, 3) == 1.0f) {
        // Affine: invert the 3x3 part and carry the translation through. Column lengths make the
        // singularity test independent of scale and translation.
        double e[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) e[r][c] = a(r, c);
        // These three are signed cofactors of the top row, with the minus of c01 already folded
        // into its order. They serve twice, for det and for the first column of the inverse.
        const double c00 = e[1][1] * e[2][2] - e[1][2] * e[2][1];
        const double c01 = e[1][2] * e[2][0] - e[1][0] * e[2][2];
        const double c02 = e[1][0] * e[2][1] - e[1][1] * e[2][0];
        const double det = e[0][0] * c00 + e[0][1] * c01 + e[0][2] * c02;
        double lengths = 1.0;
        for (int c = 0; c < 3; ++c) lengths *= std::sqrt(e[0][c] * e[0][c] + e[1][c] * e[1][c] + e[2][c] * e[2][c]);
        // |det| is at most the product of the column lengths and equals it when the columns are
        // perpendicular. A uniform scale of 0.001 gives 1e-9 for both, ratio 1, and is inverted,
        // while a zero column makes lengths 0 and is refused. Written as negated comparisons, the
        // tests also refuse NaN.
        if (!(lengths > 0.0) || !(std::fabs(det) > kSingularRatio * lengths)) return identity();
        double inv[3][3];
        inv[0][0] = c00 / det;
        inv[1][0] = c01 / det;
        inv[2][0] = c02 / det;
        inv[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / det;
        inv[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / det;
        inv[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / det;
        inv[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / det;
        inv[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / det;
        inv[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / det;
        Matrix4x4 r;
        const double t[3] = {a(0, 3), a(1, 3), a(2, 3)};
        for (int row = 0; row < 3; ++row) {
            double tr = 0.0;
            for (int c = 0; c < 3; ++c) {
                r(row, c) = static_cast<float>(inv[row][c]);
                // The inverse must undo the move after undoing the 3x3 part, so its translation is
                // -(inverse * t). With scale 2 and t = 6 it is -3: the point 1 goes to 8, and back
                // to 4 - 3 = 1.
                tr -= inv[row][c] * t[c];
            }
            r(row, 3) = static_cast<float>(tr);
        }
        r(3, 3) = 1.0f;
        // A finite double can become infinite when narrowed to float, so the check is made on the
        // narrowed result.
        return AllFinite(r) ? r : identity();
    }

    // Projective: cofactor expansion in double.
    double s[16];
    for (int i = 0; i < 16; ++i) s[i] = a.m[i];
    double inv[16];
    // inv first receives the transposed cofactors; nothing is divided until det is known. Because
    // the inverse of a transpose is the transpose of the inverse, the same formulas hold for row
    // or column storage.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] + s[8] * s[1] * s[6] -
              s[8] * s[2] * s[5];
    // Expands along s[0] to s[3], reusing the cofactors already computed for them.
    const double det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    // Only a zero or NaN determinant is refused here, with no ratio test as in the affine branch;
    // quotients too large for a float are caught by AllFinite below.
    if (!(std::fabs(det) > 0.0)) return identity();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return AllFinite(r) ? r : identity();
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat) {
    for (int row = 0; row < 4; ++row) {
        // The space on later rows lines them up under the first number after the bracket. No
        // newline follows the closing bracket.
        os << (row == 0 ? "[" : " ");
        for (int c = 0; c < 4; ++c) os << mat(row, c) << (c < 3 ? ", " : "");
        os << (row == 3 ? "]" : ";\n");
    }
    return os;
}

}  // namespace platform
