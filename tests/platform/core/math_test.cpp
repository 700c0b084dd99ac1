/*
 * Pins down the exact behaviour of the value types and scalar helpers in math_types.h: vectors,
 * rotations, matrices, colours, gradients, angles, boxes and rectangles. Inputs with known answers
 * go through the real operators, and the results meet either exact values or the tolerance helpers
 * defined first. The larger tables use a case struct, an empty or small fixture taking it as a
 * parameter, one parameterised test body and an instantiation that lists the rows; shorter tables
 * are local arrays inside a test. Tests share no mutable state, so they can run in any order. Many
 * rows sit on edges such as zero length, gimbal lock, singular matrices, rounding ties and
 * touching faces, where a small change in the library would first show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/math_types.h"

namespace platform {
namespace {

// Absolute, not relative, so it suits values of about unit size. Near 1000 neighbouring floats are
// already about 6e-5 apart, which is why tests with large translations pass a looser tolerance.
constexpr float kTol = 1e-4f;

// EXPECT rather than ASSERT lets every axis report in one run. A failure points into this helper,
// not at the caller, so the whole vectors are printed to identify the case.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << "actual " << actual << " expected " << expected;
}

// Alpha is compared like the other channels, which is what lets the gradient table notice a wrong
// alpha.
void ExpectNear(const Color& actual, const Color& expected, float tol = kTol) {
    EXPECT_NEAR(actual.r, expected.r, tol) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.g, expected.g, tol) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.b, expected.b, tol) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.a, expected.a, tol) << "actual " << actual << " expected " << expected;
}

// Angles that differ by a multiple of 360 name the same reading, except that a reading must be
// in [0, 360); this compares the reading itself.
void ExpectEuler(const Vector3& actual, const Vector3& expected) {
    for (int i = 0; i < 3; ++i) {
        // The range needs its own check because the angle comparison below works modulo 360 and
        // would accept -90 where 270 is required.
        EXPECT_GE(actual[i], 0.0f) << actual;
        EXPECT_LT(actual[i], 360.0f) << actual;
        // Going through DeltaAngle compares around the circle: a reading of 359.999 against an
        // expected 0 is off by 0.001 and passes, while plain subtraction would call it 359.999
        // off.
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(actual[i], expected[i])), 0.0f, 1e-2f)
            << "axis " << i << " actual " << actual << " expected " << expected;
    }
}

// ---------------------------------------------------------------- Vector2 / Vector3

TEST(Vector2Test, NormalizedOfTinyIsZeroNotNaN) {
    // A length this small counts as zero, so the result is the zero vector instead of a direction
    // made of rounding noise. The 3-4-5 triangle below gives 3/5 and 4/5.
    EXPECT_EQ((Vector2{1e-7f, 0.0f}.Normalized()), Vector2::zero());
    EXPECT_EQ(Vector2::zero().Normalized(), Vector2::zero());
    const Vector2 n = Vector2{3.0f, 4.0f}.Normalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(Vector2Test, AnglesAreUnsignedOrSignedCounterClockwise) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, kTol);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::down()), 90.0f, kTol);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, kTol);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f, kTol);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::left()), 180.0f, kTol);
    // Parallel vectors of different length: the cosine may round past 1.
    EXPECT_EQ(Vector2::Angle({0.1f, 0.3f}, {1.0f, 3.0f}), 0.0f);
    // A zero vector has no direction and its cosine would be 0/0; the agreed answer is 0 degrees.
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector2Test, LerpClampsAndMoveTowardsStopsAtTarget) {
    const Vector2 a{0, 0}, b{10, -10};
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2.0f), (Vector2{20, -20}));
    // The target is 5 units away, so a step of 10 lands exactly on it. The step of 1 below covers
    // a fifth of the way, giving (0.6, 0.8).
    EXPECT_EQ(Vector2::MoveTowards(a, {3, 4}, 10.0f), (Vector2{3, 4}));
    const Vector2 step = Vector2::MoveTowards(a, {3, 4}, 1.0f);
    EXPECT_FLOAT_EQ(step.x, 0.6f);
    EXPECT_FLOAT_EQ(step.y, 0.8f);
    // Length 50 is scaled down to 5, while the vector of length exactly 5 on the next line must
    // come back untouched.
    EXPECT_FLOAT_EQ(Vector2::ClampMagnitude({30, 40}, 5.0f).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 5.0f), (Vector2{3, 4}));
}

TEST(Vector3Test, WidensFromVector2AndNarrowsBack) {
    const Vector3 v = Vector2{1.5f, -2.0f};
    EXPECT_EQ(v, (Vector3{1.5f, -2.0f, 0.0f}));
    EXPECT_EQ((Vector3{4, 5, 6}.xy()), (Vector2{4, 5}));
    // Mixed arithmetic goes through the 3D type.
    EXPECT_EQ((Vector3(1, 1, 7) + Vector2{1, 2}), (Vector3{2, 3, 7}));
}

TEST(Vector3Test, CrossIsRightHandedAndProjectHandlesZeroNormal) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // The normal need not be unit length: the dot product is 8, the squared length 4, and 8/4
    // times (0, 2, 0) gives (0, 4, 0). A zero normal would make that a division by zero, so it
    // yields zero.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), (Vector3{0, 4, 0}));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    // The axis decides the sign: the same quarter turn is +90 seen about forward and -90 about
    // back.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::up(), Vector3::forward()), 90.0f, kTol);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::up(), Vector3::back()), -90.0f, kTol);
}

// ---------------------------------------------------------------- Quaternion

struct EulerCase {
    // Degrees as handed to Quaternion::Euler; they may be negative or beyond a full turn.
    Vector3 written;
    // The reading expected from eulerAngles, in [0, 360). It can be a different triple from the
    // one written, as long as it names the same rotation.
    Vector3 read;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// Goes from written angles to a quaternion, to a reading, and back to a second quaternion. The two
// quaternions are compared by where they send points, because q and -q are the same rotation with
// opposite components.
TEST_P(EulerRoundTrip, ReadsBackNormalised) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.written);
    const Vector3 read = q.eulerAngles();
    ExpectEuler(read, c.read);
    // Whatever the reading, it must describe the same rotation.
    const Quaternion again = Quaternion::Euler(read);
    for (const Vector3& p : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0.3f, -0.5f, 2.0f}})
        ExpectNear(again * p, q * p, 1e-3f);
}

// With x at 90 or 270, y and z turn about the same line, so a single combined angle remains. The
// reading puts it in y and leaves z at 0: {90, 30, 20} gives 30 - 20 = 10, and {-90, 30, 20} gives
// 30 + 20 = 50.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}},      // identity
                      EulerCase{{0, 0, -90}, {0, 0, 270}},  // negative write
                      EulerCase{{0, 0, 90}, {0, 0, 90}},
                      EulerCase{{0, 0, 360}, {0, 0, 0}},  // full turn reads 0, not 360
                      EulerCase{{0, 0, 720.5f}, {0, 0, 0.5f}}, EulerCase{{0, 0, -0.25f}, {0, 0, 359.75f}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-10, -20, -30}, {350, 340, 330}},
                      EulerCase{{0, 180, 0}, {0, 180, 0}},
                      EulerCase{{100, 0, 0}, {80, 180, 180}},  // x past 90 flips y and z
                      EulerCase{{45, 0, 45}, {45, 0, 45}}, EulerCase{{90, 0, 0}, {90, 0, 0}},  // gimbal lock
                      EulerCase{{90, 30, 20}, {90, 10, 0}},                                    // y and z merge: y - z
                      EulerCase{{-90, 30, 20}, {270, 50, 0}},  // y + z at the other pole
                      EulerCase{{270, 0, 45}, {270, 45, 0}}));

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // The rightmost factor acts on a point first, so this product turns about z by 60, then x by
    // 20, then y by 30.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                                Quaternion::AngleAxis(60, Vector3::forward());
    const Quaternion euler = Quaternion::Euler(20, 30, 60);
    EXPECT_TRUE(euler == composed) << euler << " vs " << composed;
    // A different order is a different rotation, so the test above is not vacuous.
    const Quaternion xyz = Quaternion::AngleAxis(60, Vector3::forward()) * Quaternion::AngleAxis(30, Vector3::up()) *
                           Quaternion::AngleAxis(20, Vector3::right());
    EXPECT_FALSE(euler == xyz);
}

TEST(QuaternionTest, GimbalLockReadIsFinite) {
    // Slightly off unit and right at the pole: asin would see |sin| > 1.
    const Quaternion q{0.70710683f, 0.0f, 0.0f, 0.70710683f};
    // Twice the square of 0.70710683 is about 1.0000001, just outside the domain of asin, where an
    // unclamped call would return NaN.
    const Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(e[i])) << e;
    ExpectEuler(e, {90, 0, 0});
}

struct RotateCase {
    Vector3 euler;
    Vector3 point;
    Vector3 expected;
};

class QuaternionRotate : public ::testing::TestWithParam<RotateCase> {};

TEST_P(QuaternionRotate, MovesPoint) {
    const RotateCase& c = GetParam();
    ExpectNear(Quaternion::Euler(c.euler) * c.point, c.expected);
}

// The last two rows chain two turns and depend on order. For {90, 0, 90} the z turn takes x to y,
// then the x turn takes y to z; with x first, the point would stop at y.
INSTANTIATE_TEST_SUITE_P(Table, QuaternionRotate,
                         ::testing::Values(RotateCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // z turns x to y
                                           RotateCase{{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
                                           RotateCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // x turns y to z
                                           RotateCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // y turns z to x
                                           RotateCase{{0, 0, 180}, {2, 3, 4}, {-2, -3, 4}},
                                           RotateCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                                           RotateCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}}));

TEST(QuaternionTest, InverseUndoesAndCompositionOrder) {
    // Three unequal angles keep the rotation away from any single axis, so an inverse that flips
    // the wrong components cannot pass by symmetry.
    const Quaternion q = Quaternion::Euler(12, -40, 73);
    const Vector3 p{1.5f, -2.0f, 0.25f};
    ExpectNear(Quaternion::Inverse(q) * (q * p), p);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity());
    // a * b applies b first.
    const Quaternion a = Quaternion::Euler(0, 0, 90), b = Quaternion::Euler(90, 0, 0);
    // b takes up to forward, and a turns about forward and leaves it there, giving (0, 0, 1).
    // Applying a first would give (-1, 0, 0) instead.
    ExpectNear((a * b) * Vector3::up(), a * (b * Vector3::up()));
    ExpectNear((a * b) * Vector3::up(), {0, 0, 1});
}

TEST(QuaternionTest, AngleSlerpAndLerp) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Negating all four components leaves the rotation unchanged, so the angle must ignore the
    // sign of the dot product. Using the signed value would report 270 degrees here.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion{-b.x, -b.y, -b.z, -b.w}), 90.0f, 1e-3f);
    ExpectEuler(Quaternion::Slerp(a, b, 0.5f).eulerAngles(), {0, 0, 45});
    ExpectEuler(Quaternion::Slerp(a, b, 7.0f).eulerAngles(), {0, 0, 90});  // clamped
    ExpectEuler(Quaternion::SlerpUnclamped(a, b, 1.5f).eulerAngles(), {0, 0, 135});
    // Lerp takes the short way even when the target is stored negated.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectEuler(Quaternion::Lerp(a, negB, 0.5f).eulerAngles(), {0, 0, 45});
    // Interpolating straight to the negated target would run 270 degrees the other way round and
    // read 225 at the halfway point instead of 45.
    ExpectEuler(Quaternion::Slerp(a, negB, 0.5f).eulerAngles(), {0, 0, 45});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-2f);
}

TEST(QuaternionTest, DegenerateInputsGiveIdentity) {
    // A zero axis and a zero quaternion both have no length to divide by, so each falls back to no
    // rotation.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()) == Quaternion::identity());
    EXPECT_TRUE((Quaternion{0, 0, 0, 0}.Normalized()) == Quaternion::identity());
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up());
    // Opposite vectors have a zero cross product, so it supplies no axis, and any perpendicular
    // axis is a valid answer. The check therefore looks at where the vector lands, not at the
    // quaternion itself.
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left());
}

// ---------------------------------------------------------------- Matrix4x4

void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
    // Element i is row i % 4 of column i / 4, which helps when reading the index in a failure
    // message.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i << "\n" << a << "\nvs\n" << b;
}

// Catches both NaN and infinity; it says nothing about whether the values are right.
void ExpectFinite(const Matrix4x4& a) {
    for (float v : a.m) EXPECT_TRUE(std::isfinite(v)) << a;
}

TEST(Matrix4x4Test, TrsMatchesComponentWiseTransform) {
    // Unequal scales with one negative make the order matter: a matrix that rotated before scaling
    // would send the point elsewhere.
    const Vector3 t{1, 2, 3}, s{2, -1, 0.5f};
    const Quaternion r = Quaternion::Euler(10, 20, 30);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 p{0.5f, -1.5f, 4.0f};
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyPoint(p), t + r * Vector3::Scale(s, p));
    // A direction takes the rotation and scale but not the translation, so t is absent from the
    // expected value.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    EXPECT_EQ(m.GetPosition(), t);
    // Column-major: translation sits in the last column.
    EXPECT_EQ(m.m[12], 1.0f);
    // Indexing is (row, column), so (0, 3) is flat element 3 * 4 + 0 = 12, the same cell as the
    // line above.
    EXPECT_EQ(m(0, 3), 1.0f);
}

TEST(Matrix4x4Test, ProductComposesParentAfterChild) {
    // The child origin (1, 0, 0) is doubled to (2, 0, 0), turned to (0, 2, 0) and then moved by
    // the parent's (5, 0, 0), which gives (5, 2, 0).
    const Matrix4x4 parent = Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    const Matrix4x4 child = Matrix4x4::TRS({1, 0, 0}, Quaternion::identity(), Vector3::one());
    // Child origin: one unit along parent x, which is turned to +y and doubled.
    ExpectNear((parent * child).MultiplyPoint3x4(Vector3::zero()), {5, 2, 0});
}

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

class TrsInverse : public ::testing::TestWithParam<TrsCase> {};

// The tolerance on the matrix product scales with distance: 1e-4 for a transform at the origin,
// but about 0.22 for the row placed at (1000, 2000, -5).
TEST_P(TrsInverse, RoundTripsPoints) {
    const TrsCase& c = GetParam();
    const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    const Matrix4x4 inv = m.Inverse();
    // Float error grows with the translation that cancels out.
    ExpectMatrixNear(inv * m, Matrix4x4::identity(), 1e-4f * (1.0f + c.position.Magnitude()));
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, -2, 3}, Vector3{-40, 7, 0.5f}})
        ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);
}

// The last row has a determinant of 1e-3 * 1e-3 * 1 = 1e-6 and must still invert properly, so the
// cutoff for singular matrices cannot be raised to take in such small but valid scales. The
// mirrored row covers a negative determinant.
INSTANTIATE_TEST_SUITE_P(Table, TrsInverse,
                         ::testing::Values(TrsCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           TrsCase{{3, -4, 10}, {0, 0, 37}, {1, 1, 1}},
                                           TrsCase{{3, -4, 10}, {15, -70, 200}, {2, 0.5f, 3}},
                                           TrsCase{{1000, 2000, -5}, {0, 0, 12}, {-1, 1, 1}},  // mirrored
                                           TrsCase{{0.1f, 0.2f, 0}, {0, 180, 0}, {1e-3f, 1e-3f, 1}}));

TEST(Matrix4x4Test, SingularInverseIsFinite) {
    // A zero axis (start of a grow tween) is singular: the result must stay usable, not NaN.
    for (const Vector3& scale : {Vector3{0, 1, 1}, Vector3{1, 1, 0}, Vector3{0, 0, 0}}) {
        const Matrix4x4 m = Matrix4x4::TRS({3, 4, 5}, Quaternion::Euler(30, 40, 50), scale);
        const Matrix4x4 inv = m.Inverse();
        ExpectFinite(inv);
        // Identity is the agreed fallback for a singular matrix, including its translation: the
        // (3, 4, 5) offset is not undone.
        EXPECT_EQ(inv, Matrix4x4::identity()) << "scale " << scale;
    }
    // A flattened parent times a rotated child is singular only up to rounding.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 0, 10), {1, 1, 0}) *
                           Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(20, 60, 0), {1, 1, 1});
    // Rounding can leave a tiny non-zero determinant here, so a test for exactly zero could miss
    // it and divide by the residue, producing huge entries.
    ExpectFinite(flat.Inverse());
    EXPECT_EQ(flat.Inverse(), Matrix4x4::identity());
    ExpectFinite(Matrix4x4::zero().Inverse());
}

TEST(Matrix4x4Test, ProjectiveInverseAndTranspose) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(5, 10, 15), {1, 2, 1});
    // These writes make the bottom row differ from (0, 0, 0, 1), so an inverse that assumes an
    // affine matrix would fail the two products below.
    m(3, 0) = 0.1f;
    m(3, 2) = -0.2f;
    m(3, 3) = 2.0f;
    ExpectMatrixNear(m * m.Inverse(), Matrix4x4::identity(), 1e-5f);
    ExpectMatrixNear(m.Inverse() * m, Matrix4x4::identity(), 1e-5f);
    EXPECT_EQ(m.Transpose()(0, 3), m(3, 0));
    EXPECT_EQ(m.Transpose().Transpose(), m);
    // MultiplyPoint divides by w, MultiplyPoint3x4 does not.
    const Vector3 p{1, 1, 1};
    // The bottom row times (1, 1, 1, 1): 0.1 + 0 - 0.2 + 2 = 1.9.
    const float w = 0.1f - 0.2f + 2.0f;
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p) / w);
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-5f);
}

// ---------------------------------------------------------------- Color

struct ByteCase {
    float value;
    std::uint8_t byte;
};

class Color32Rounding : public ::testing::TestWithParam<ByteCase> {};

// Ties go to the even neighbour, so 1.5 and 2.5 both become 2, while 127.5 and 128.5 both become
// 128. Converting NaN or an out-of-range float to an integer is undefined in C++, so those rows
// need the value settled before the cast.
TEST_P(Color32Rounding, ClampsScalesAndRoundsHalfToEven) {
    const ByteCase& c = GetParam();
    const Color32 b = Color{c.value, c.value, c.value, c.value};
    // The casts to int make a failure print numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(int(b.r), int(c.byte)) << "value " << c.value;
    EXPECT_EQ(int(b.a), int(c.byte)) << "value " << c.value;
}

// The k.5/255 inputs scale to exactly k.5 in float (checked below), so each is a true tie.
INSTANTIATE_TEST_SUITE_P(Table, Color32Rounding,
                         ::testing::Values(ByteCase{0.0f, 0}, ByteCase{0.5f / 255.0f, 0}, ByteCase{1.5f / 255.0f, 2},
                                           ByteCase{2.5f / 255.0f, 2}, ByteCase{127.5f / 255.0f, 128},
                                           ByteCase{128.5f / 255.0f, 128}, ByteCase{254.5f / 255.0f, 254},
                                           ByteCase{0.6f / 255.0f, 1}, ByteCase{0.5f, 128},  // 127.5 -> even
                                           ByteCase{1.0f, 255}, ByteCase{1.5f, 255}, ByteCase{300.0f, 255},
                                           ByteCase{-0.2f, 0}, ByteCase{-1e9f, 0}, ByteCase{NAN, 0}));

TEST(Color32Test, TiesAreExactInFloat) {
    // If dividing and multiplying back lost a bit, the table's tie rows would fall beside the half
    // and would no longer test the tie rule.
    for (float k : {0.5f, 1.5f, 2.5f, 127.5f, 128.5f, 254.5f}) EXPECT_EQ(k / 255.0f * 255.0f, k);
}

TEST(Color32Test, EveryByteSurvivesARoundTrip) {
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        const Color c = Color32{v, v, v, v};
        // Exact equality is intended: widening divides by 255 and nothing else. Scaling back lands
        // far closer than half a step to i, so rounding recovers every byte.
        EXPECT_EQ(c.r, i / 255.0f);
        EXPECT_EQ(Color32(c), (Color32{v, v, v, v})) << i;
    }
}

TEST(ColorTest, StoresUnclampedAndLerpClamps) {
    const Color hdr{2.0f, -1.0f, 0.5f, 3.0f};
    EXPECT_EQ(hdr.r, 2.0f);
    EXPECT_EQ(hdr.g, -1.0f);
    // Addition includes alpha, so the sum is (1, 0, 1, 2). Magenta has alpha 1 and needs the
    // factor of 2 to match.
    EXPECT_EQ((Color::red() + Color::blue()), (Color::magenta() * Color{1, 1, 1, 2}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    // Extrapolation doubles the colour channels, but alpha runs from 1 to 1 and stays there.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f), (Color{2, 2, 2, 1}));
    EXPECT_EQ(Color{}.a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
}

TEST(ColorTest, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.25, 0.4, 0.1) the value is the maximum 0.4,
    // saturation is 0.3 / 0.4 = 0.75, and hue is (2 + (0.1 - 0.25) / 0.3) / 6 = 0.25. Gray has no
    // spread between channels, so hue and saturation read 0.
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},         {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f}, {Color::magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color::gray(), 0.0f, 0.0f, 0.5f},        {Color{0.25f, 0.4f, 0.1f, 1.0f}, 0.25f, 0.75f, 0.4f}};
    for (const Case& c : cases) {
        // No case expects -1, so an output that RGBToHSV leaves unwritten shows up as a failure.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, kTol) << c.rgb;
        EXPECT_NEAR(s, c.s, kTol) << c.rgb;
        EXPECT_NEAR(v, c.v, kTol) << c.rgb;
        ExpectNear(Color::HSVToRGB(h, s, v), c.rgb);
    }
    ExpectNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red());  // hue wraps
    // With false as the last argument the result is capped: value 2 still gives plain red, not a
    // red channel of 2.
    ExpectNear(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::red());
}

// ---------------------------------------------------------------- Gradient

TEST(GradientTest, MissingKeysReadOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
    // Only colour keys: their alpha is ignored, the missing alpha curve reads 1.
    EXPECT_EQ(Gradient({{Color{1, 0, 0, 0.2f}, 0.0f}}, {}).Evaluate(0.5f), Color::red());
    // Only alpha keys: white with that alpha.
    EXPECT_EQ(Gradient({}, {{0.25f, 0.0f}}).Evaluate(0.5f), (Color{1, 1, 1, 0.25f}));
}

struct GradientCase {
    float t;
    Color expected;
};

class GradientBlend : public ::testing::TestWithParam<GradientCase> {
protected:
    // Keys deliberately out of order; colour-key alpha must not leak into the result.
    static Gradient Make(GradientMode mode) {
        // The colour keys sort to red at 0.2, green at 0.5 and blue at 0.8. Their alpha is 0 while
        // the alpha curve mostly is not, so a leak changes the result.
        Gradient g({{Color{0, 0, 1, 0}, 0.8f}, {Color{1, 0, 0, 0}, 0.2f}, {Color{0, 1, 0, 0}, 0.5f}},
                   {{0.0f, 0.0f}, {1.0f, 1.0f}});  // alpha follows t
        g.mode = mode;
        return g;
    }
};

TEST_P(GradientBlend, Evaluates) {
    const GradientCase& c = GetParam();
    ExpectNear(Make(GradientMode::Blend).Evaluate(c.t), c.expected);
}

// Colour blends inside the surrounding pair of keys: at 0.6 the fraction is 0.1 / 0.3, leaving two
// thirds green and one third blue. Outside the keys the end colour holds, while alpha still
// follows t clamped to 0..1.
INSTANTIATE_TEST_SUITE_P(Table, GradientBlend,
                         ::testing::Values(GradientCase{-1.0f, {1, 0, 0, 0}},  // clamped to 0
                                           GradientCase{0.0f, {1, 0, 0, 0}},   // before first key
                                           GradientCase{0.2f, {1, 0, 0, 0.2f}},
                                           GradientCase{0.35f, {0.5f, 0.5f, 0, 0.35f}},
                                           GradientCase{0.5f, {0, 1, 0, 0.5f}},
                                           GradientCase{0.6f, {0, 2.0f / 3.0f, 1.0f / 3.0f, 0.6f}},
                                           GradientCase{0.9f, {0, 0, 1, 0.9f}},  // after last key
                                           GradientCase{5.0f, {0, 0, 1, 1}}));

TEST(GradientTest, KeysAreStoredSorted) {
    const Gradient g({{Color::blue(), 0.9f}, {Color::red(), 0.1f}}, {{0.5f, 0.7f}, {0.25f, 0.3f}});
    // ASSERT stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(g.colorKeys().size(), 2u);
    EXPECT_EQ(g.colorKeys()[0].color, Color::red());
    EXPECT_EQ(g.alphaKeys()[0].alpha, 0.25f);
}

// The chosen key is the first whose time is not less than t, so a key's own time still belongs to
// it: 0.25 reads red and 0.3 already reads green.
TEST(GradientTest, FixedHoldsEachKeyUpToItsTime) {
    Gradient g({{Color::red(), 0.25f}, {Color::green(), 0.5f}, {Color::blue(), 1.0f}}, {});
    g.mode = GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.1f), Color::red());
    EXPECT_EQ(g.Evaluate(0.25f), Color::red());
    EXPECT_EQ(g.Evaluate(0.3f), Color::green());
    EXPECT_EQ(g.Evaluate(0.5f), Color::green());
    EXPECT_EQ(g.Evaluate(0.51f), Color::blue());
}

TEST(GradientTest, CoincidentKeysMakeAHardEdge) {
    // The two keys at 0.5 must keep the order given. Swapped, the first half would blend from red
    // to blue and 0.4999 would read almost blue.
    const Gradient g({{Color::red(), 0.0f}, {Color::red(), 0.5f}, {Color::blue(), 0.5f}, {Color::blue(), 1.0f}}, {});
    EXPECT_EQ(g.Evaluate(0.4999f), Color::red());
    EXPECT_EQ(g.Evaluate(0.5001f), Color::blue());
    // The span between the coincident keys has zero width, so a blend there risks 0/0. Either
    // colour is acceptable at the edge itself; NaN is not.
    const Color at = g.Evaluate(0.5f);
    EXPECT_TRUE(std::isfinite(at.r) && std::isfinite(at.b)) << at;
}

// ---------------------------------------------------------------- Mathf

TEST(MathfTest, DeltaAngleIsShortestSigned) {
    struct Case {
        float from, to, delta;
    };
    // A half turn in either direction reads +180, not -180. From 170 to -170 the raw difference of
    // -340 wraps to 20.
    const Case cases[] = {{0, 90, 90},   {90, 0, -90},   {350, 10, 20},  {10, 350, -20},
                          {0, 180, 180}, {0, -180, 180}, {-720, 30, 30}, {1080, 1079, -1},
                          {0, 540, 180}, {45, 45, 0},    {-90, 270, 0},  {170, -170, 20}};
    for (const Case& c : cases) {
        const float d = Mathf::DeltaAngle(c.from, c.to);
        EXPECT_NEAR(d, c.delta, kTol) << c.from << " -> " << c.to;
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
    // The result is not wrapped into [0, 360): it is 350 plus half of the 20 degree difference.
    // When the step covers the rest, as in the last check, the target itself is returned, so 10
    // and not 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, kTol);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, kTol);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, kTol);
}

TEST(MathfTest, RoundingIsHalfToEven) {
    struct Case {
        float value;
        int rounded;
    };
    const Case cases[] = {{2.5f, 2},   {3.5f, 4},    {0.5f, 0},    {1.5f, 2},   {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        // Rounding -0.5 may give negative zero, which compares equal to 0.
        EXPECT_EQ(Mathf::Round(c.value), float(c.rounded)) << c.value;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, RepeatAndPingPongWrapNegatives) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat follows the floor, so -1 over 3 is 2, where fmod would give -1. PingPong wraps over
    // twice the length and folds back: 4 over 3 is 3 - |4 - 3| = 2.
    const Case cases[] = {{0.5f, 3, 0.5f, 0.5f},     {4, 3, 1, 2}, {-1, 3, 2, 1},        {-3, 3, 0, 3},
                          {-0.25f, 1, 0.75f, 0.25f}, {7, 3, 1, 1}, {-400, 360, 320, 320}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, kTol) << c.t << " % " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, kTol) << c.t << " pingpong " << c.length;
    }
}

TEST(MathfTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative to size
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A fixed absolute tolerance such as 1e-6 would accept this pair. Near zero the allowance is
    // far smaller, though it still admits Mathf::Epsilon below.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));  // the absolute floor is tiny
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(-1.0f, 1.0f));
}

TEST(MathfTest, ScalarHelpers) {
    // An empty range would divide by zero and reads 0 instead. The reversed range below gives (5 -
    // 4) / (2 - 4) = -0.5, clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 30), -10.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
    struct Pow2 {
        int v, next, closest;
        bool is;
    };
    // A value midway between two powers goes up: 3 becomes 4 and 6 becomes 8, while 5 is nearer to
    // 4. Zero and negatives give 0 and do not count as powers.
    const Pow2 cases[] = {{0, 0, 0, false}, {1, 1, 1, true},    {3, 4, 4, false},       {5, 8, 4, false},
                          {6, 8, 8, false}, {64, 64, 64, true}, {100, 128, 128, false}, {-4, 0, 0, false}};
    for (const Pow2& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.v), c.next) << c.v;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.v), c.closest) << c.v;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.v), c.is) << c.v;
    }
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershoot) {
    float velocity = 0.0f, value = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) {
        // SmoothDamp updates velocity by reference, and the next frame depends on it, so one
        // variable must live across the loop. The 600 steps cover 10 seconds, long against a
        // smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, dt);
        ASSERT_LE(value, 10.0f) << "frame " << i;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // maxSpeed caps the approach.
    velocity = 0.0f;
    const float capped = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.5f, 2.0f, dt);
    // At 2 units per second, one frame of 1/60 s may move at most about 0.033.
    EXPECT_LE(capped, 2.0f * dt + 1e-4f);
    // A zero step changes nothing and leaves no NaN behind.
    velocity = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

// ---------------------------------------------------------------- Bounds / Rect

TEST(BoundsTest, EncapsulateGrowsToCover) {
    // The constructor takes a centre and a full size, so this box spans -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, -2, 0});
    EXPECT_EQ(b.min(), (Vector3{-1, -2, -1}));
    EXPECT_EQ(b.max(), (Vector3{3, 1, 1}));
    EXPECT_EQ(b.center, (Vector3{1, -0.5f, 0}));
    b.Encapsulate(Vector3{0, 0, 0});  // inside: no change
    EXPECT_EQ(b.max(), (Vector3{3, 1, 1}));
    // This box spans x 9 to 11 and y -2 to 2 and is flat in z, so it raises the maximum in x and y
    // and leaves the minimum alone.
    b.Encapsulate(Bounds({10, 0, 0}, {2, 4, 0}));
    EXPECT_EQ(b.min(), (Vector3{-1, -2, -1}));
    EXPECT_EQ(b.max(), (Vector3{11, 2, 1}));

    // A zero-size box at a point grows from that point, not from the origin.
    Bounds p({5, 5, 0}, Vector3::zero());
    p.Encapsulate(Vector3{6, 7, 0});
    EXPECT_EQ(p.min(), (Vector3{5, 5, 0}));
    EXPECT_EQ(p.max(), (Vector3{6, 7, 0}));
}

TEST(BoundsTest, IntersectsAndContainsIncludeFaces) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds other;
        bool intersects;
    };
    const Case cases[] = {{Bounds({2, 0, 0}, {2, 2, 2}), true},  // faces touch
                          {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},
                          {Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},  // inside
                          {Bounds({1, 1, 1}, {0, 0, 0}), true},           // corner point
                          {Bounds({0, 0, 5}, {2, 2, 2}), false},          // apart on z only
                          {Bounds({-1.5f, 1.5f, 0}, {1, 1, 1}), true}};
    for (const Case& c : cases) {
        EXPECT_EQ(a.Intersects(c.other), c.intersects) << c.other;
        // Asked from both sides, since the answer must not depend on which box is the receiver.
        EXPECT_EQ(c.other.Intersects(a), c.intersects) << c.other;
    }
    EXPECT_TRUE(a.Contains({1, 1, 1}));
    EXPECT_TRUE(a.Contains({-1, 0, 0}));
    EXPECT_FALSE(a.Contains({1.001f, 0, 0}));
}

TEST(BoundsTest, ExpandClosestPointAndDistance) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    // The amount is added to the full size, so each face moves out by 0.5 and the box spans -1.5
    // to 1.5.
    b.Expand(1.0f);
    EXPECT_EQ(b.size(), (Vector3{3, 3, 3}));
    EXPECT_EQ(b.ClosestPoint({5, 0, -5}), (Vector3{1.5f, 0, -1.5f}));
    EXPECT_EQ(b.ClosestPoint({0.5f, 0, 0}), (Vector3{0.5f, 0, 0}));
    // Per-axis distances to the box are 3, 0 and 4, so the squared distance is 25.
    EXPECT_EQ(b.SqrDistance({4.5f, 1.5f, 5.5f}), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
    b.SetMinMax({0, 0, 0}, {4, 2, 0});
    EXPECT_EQ(b.center, (Vector3{2, 1, 0}));
    EXPECT_EQ(b.extents, (Vector3{2, 1, 0}));
}

TEST(RectTest, ContainsIncludesMinExcludesMax) {
    // Leaving out the maximum edge means a point on the border of two adjoining rectangles belongs
    // to one of them, not both.
    const Rect r(1, 2, 3, 4);  // x 1..4, y 2..6
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{1, 2}, true},       {{4, 3}, false},   {{2, 6}, false}, {{3.999f, 5.999f}, true},
                          {{0.999f, 3}, false}, {{2.5f, 4}, true}, {{4, 6}, false}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    EXPECT_TRUE(r.Contains(Vector3{2, 3, 99}));  // z ignored

    const Rect inverted(4, 6, -3, -4);  // same area, drawn from the max corner
    // With negative sizes the minimum lies above the maximum, so the plain test finds nothing
    // inside; passing true accepts the reversed extents.
    EXPECT_FALSE(inverted.Contains(Vector2{2, 3}));
    EXPECT_TRUE(inverted.Contains(Vector2{2, 3}, true));
}

TEST(RectTest, OverlapsIsStrictAndAccessorsAgree) {
    const Rect a(0, 0, 2, 2);
    EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(a.Overlaps(Rect(2, 0, 2, 2)));  // shared edge
    EXPECT_FALSE(a.Overlaps(Rect(3, 3, -2, -2)));
    // Read as reversed, this rectangle covers 1 to 3 on both axes and shares the square from 1 to
    // 2 with a.
    EXPECT_TRUE(a.Overlaps(Rect(3, 3, -2, -2), true));

    const Rect m = Rect::MinMaxRect(-1, 2, 3, 5);
    EXPECT_EQ(m, Rect(-1, 2, 4, 3));
    EXPECT_EQ(m.center(), (Vector2{1, 3.5f}));
    EXPECT_EQ(m.xMax(), 3.0f);
    Rect e = m;
    // Moving the left edge from -1 to 0 while the right stays at 3 shrinks the width from 4 to 3.
    // Centring the resulting 3 by 3 rectangle on the origin then puts its corner at -1.5.
    e.SetXMin(0);  // keeps xMax
    EXPECT_EQ(e.xMax(), 3.0f);
    EXPECT_EQ(e.width, 3.0f);
    e.SetCenter({0, 0});  // keeps size
    EXPECT_EQ(e, Rect(-1.5f, -1.5f, 3, 3));
    // The fractions are (1 + 1) / 4 = 0.5 and (5 - 2) / 3 = 1; the next line must undo this
    // exactly.
    EXPECT_EQ(m.PointToNormalized({1, 5}), (Vector2{0.5f, 1.0f}));
    EXPECT_EQ(m.NormalizedToPoint({0.5f, 1.0f}), (Vector2{1, 5}));
}

}  // namespace
}  // namespace platform
