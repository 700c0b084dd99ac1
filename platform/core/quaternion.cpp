/*
 * Converts Euler degrees, axis and angle, or a pair of directions into quaternions, reads Euler
 * angles back, and blends between rotations. The Euler conversions compute in double and cast to
 * float at the end. RotateTowards turns the result of Angle into a blend fraction for
 * SlerpUnclamped, which hands nearly equal inputs to LerpUnclamped. Both blends finish in
 * Normalized, so rounding does not build up over repeated steps.
 */
#include "platform/core/quaternion.h"

#include <algorithm>
#include <ostream>

namespace platform {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Folds into [0, 360) after the float cast, so -1e-9 reads 0 and never 360.
float NormalizeDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270 here.
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r) + 0.0f;  // + 0 turns -0 into 0
    if (f >= 360.0f) f = 0.0f;
    return f;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Double keeps exact-looking results for right angles.
    const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz expanded.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // Written as a negation so that a NaN length also returns zero angles.
    if (!(n > 0.0) || !std::isfinite(n)) return Vector3::zero();
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // Rotation matrix entries of R = Ry * Rx * Rz; m12 = -sin(x).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // Rounding can push the entry slightly past 1, where asin would return NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    double ex, ey, ez;
    if (std::fabs(sinX) > 0.999999) {
        // Gimbal lock: y and z turn about the same axis, so put it all in y.
        ex = sinX > 0.0 ? 90.0 : -90.0;
        // At x = 90 only y - z can be recovered, at x = -90 only y + z. So y = 30, z = 10 reads
        // back as y = 20 or y = 40, with z = 0.
        ey = std::atan2(sinX > 0.0 ? m01 : -m01, m00) * kRad2Deg;
        ez = 0.0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(m02, m22) * kRad2Deg;
        ez = std::atan2(m10, m11) * kRad2Deg;
    }
    return {NormalizeDegrees(ex), NormalizeDegrees(ey), NormalizeDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double len = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (len < 1e-12) return identity();
    const double h = degrees * kDeg2Rad * 0.5;
    // Dividing by the length here lets callers pass an axis that is not normalised.
    const double s = std::sin(h) / len;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(h))};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    // Near d = -1 both the cross product and 1 + d vanish, so the general formula below would have
    // no axis left to normalise.
    if (d < -0.999999f) {
        // Opposite directions: any perpendicular axis works.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when a lies along the x axis; up is then perpendicular
        // to it.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which normalises to the half angle. For
    // 90 degrees that is 1 and 1, giving 0.707 each.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Angles under roughly 0.16 degrees read as exactly 0, which RotateTowards relies on to
    // finish.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float d = Dot(a, b);
    // Flipping one input takes the shorter arc without changing the rotation it stands for.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sinTheta nears zero here, and the divisions below would lose precision or divide by zero.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(std::min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.Normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t, wb = t * sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Lands exactly on the target and avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. Only the upper end is capped, so a
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (!(n > 1e-6f) || !std::isfinite(n)) return identity();
    return {x / n, y / n, z / n, w / n};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace platform
