// Rotations and matrices: Euler order and read-back, handedness, TRS round trips.
#include <gtest/gtest.h>

#include "platform/engine/math.h"

namespace {

// The tolerance is absolute and applies to each axis by itself, so tests with larger coordinates
// pass a wider one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compared around the circle, and required in [0, 360).
void ExpectEulerReadBack(Vector3 actual, Vector3 expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(actual[i], 0.0f) << "axis " << i;
        EXPECT_LT(actual[i], 360.0f) << "axis " << i;
        // DeltaAngle gives the signed difference the short way round, so a read-back of 359.999
        // against an expected 0 counts as 0.001 off, not as 359.999.
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, 2e-3f)
            << "axis " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
    // The sine and cosine of 45 degrees, used by the case with a yaw of 45.
    const float s = 0.70710678f;
    struct Case {
        Vector3 euler, in, out;
    };
    // Quarter turns can be followed by hand: {90, 90, 90} takes right to up by roll, up to forward
    // by pitch, and forward to right by yaw. For {30, 45, 0}, pitch takes forward to (0, -0.5,
    // 0.866), then yaw shares the 0.866 equally between x and z, about 0.612 each.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw turns forward to the right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch tilts forward down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},     // X before Y: up->forward->right
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // Z before X: right->up->forward
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        {{30, 45, 0}, Vector3::forward(), {0.8660254f * s, -0.5f, 0.8660254f * s}},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
        // The rightmost factor acts first, so this product rolls about z, pitches about x and then
        // yaws about y. Swapping factors gives another rotation as soon as two of the angles are
        // not zero.
        Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::up()) *
                              Quaternion::AngleAxis(c.euler.x, Vector3::right()) *
                              Quaternion::AngleAxis(c.euler.z, Vector3::forward());
        EXPECT_TRUE(Quaternion::ApproximatelyEqual(Quaternion::Euler(c.euler), composed))
            << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, expected;
    };
    // At a pitch of 90 yaw and roll turn about the same line, so only their difference survives:
    // 30 - 20 gives a yaw of 10. At -90 it is their sum, 30 + 20 = 50. Roll then reads back as 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 735, 0}, {0, 15, 0}},
        {{0, -0.00001f, 0}, {0, 0, 0}},  // would round up to 360.0f
        {{100, 0, 0}, {80, 180, 180}},   // pitch past vertical reads back flipped
        {{90, 30, 0}, {90, 30, 0}},      // gimbal lock: roll folds into yaw
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 back = q.eulerAngles();
        ExpectEulerReadBack(back, c.expected);
        // The angles may differ from those put in, as 100 reads back as 80, 180, 180, so the
        // rotations are compared instead.
        EXPECT_TRUE(Quaternion::ApproximatelyEqual(Quaternion::Euler(back), q, 1e-2f))
            << c.in.x << " " << c.in.y << " " << c.in.z;
    }
}

TEST(QuaternionTest, LookRotationIsLeftHandedAndKeepsUpUp) {
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(Quaternion::LookRotation(Vector3::right()),
                                               Quaternion::Euler(0, 90, 0)));
    // The last two directions are parallel to up, where the roll is not determined. They must
    // still give a proper rotation, but the level check below leaves them out, since their cross
    // product with up is zero.
    const Vector3 directions[] = {Vector3::forward(), Vector3::right(), Vector3::left(), Vector3::back(),
                                  {1, 1, 1},          {-2, -0.5f, 3},   Vector3::down(), Vector3::up()};
    for (Vector3 f : directions) {
        Quaternion q = Quaternion::LookRotation(f);
        Vector3 right = q * Vector3::right(), up = q * Vector3::up(), forward = q * Vector3::forward();
        // Some of the directions are not of unit length, so the result is compared with the
        // normalised one.
        ExpectNear(forward, f.normalized());
        ExpectNear(Vector3::Cross(right, up), forward);  // a rotation, not a mirror
        if (Vector3::Cross(f, Vector3::up()).sqrMagnitude() > 1e-6f) {
            EXPECT_NEAR(right.y, 0.0f, 1e-5f) << "no roll";
            EXPECT_GT(up.y, 0.0f);
        }
    }
    // A given up vector decides the roll: looking forward with right as up turns the object's own
    // up to the right.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
    // A zero vector has no direction to look in, and the answer is the identity, compared exactly.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToAndInverse) {
    struct Case {
        Vector3 from, to;
    };
    // Only directions count, so up to four times up needs no turn. Opposite vectors have a zero
    // cross product and many valid axes, so the loop checks where the vector lands, not which
    // rotation took it there.
    const Case cases[] = {{Vector3::forward(), Vector3::right()},
                          {{1, 2, 3}, {-3, 0, 1}},
                          {Vector3::up(), Vector3::up() * 4},
                          {Vector3::right(), Vector3::left()},  // opposite
                          {Vector3::up(), Vector3::down()}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        // The vector is used at its full length here, which also shows that turning it there and
        // back does not scale it.
        ExpectNear(Quaternion::Inverse(q) * (q * c.from), c.from);
    }
    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 5, 70);
    // A product of rotations applies its right factor first, the same order as nesting the two
    // calls.
    ExpectNear((a * b) * Vector3(1, 2, 3), a * (b * Vector3(1, 2, 3)));
    // A zero axis and a zero quaternion cannot be normalised; both give the identity where a
    // division by their length would give NaN.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity());
}

TEST(QuaternionTest, AngleSlerpAndRotateTowards) {
    Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, to), 90, 1e-3f);
    // A quaternion and its negative are the same rotation, so the angle between them must be 0.
    Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    EXPECT_NEAR(Quaternion::Angle(to, negated), 0, 1e-3f);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(Quaternion::Slerp(from, to, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Shortest arc even when the target has the other sign.
    EXPECT_TRUE(
        Quaternion::ApproximatelyEqual(Quaternion::Slerp(from, negated, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    // The limit of 120 degrees exceeds the 90 that are left, so the target itself comes back,
    // exactly, with no overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120), to);
}

// The game's rotation easing is a normalised component lerp: at a quarter of the way
// from 0 to 90 degrees of yaw it has turned 21.6 degrees, not 22.5.
TEST(QuaternionTest, EaseIsNormalisedComponentLerp) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    // Worked through: b is about y 0.7071, w 0.7071. A quarter of the way gives y 0.1768 and w
    // 0.75 + 0.1768 = 0.9268, and twice the arctangent of y / w is 21.6 degrees.
    EXPECT_NEAR(Quaternion::Ease(a, b, 0.25f).eulerAngles().y, 21.597f, 2e-3f);
    // The four-argument form multiplies speed by time: 5 * 0.05 = 0.25, the same fraction as the
    // other call.
    EXPECT_EQ(Quaternion::Ease(a, b, 5, 0.05f), Quaternion::Ease(a, b, 0.25f));
    // The fraction is held to 0..1, so 3 ends on the target and -1 stays at the start.
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(Quaternion::Ease(a, b, 3), b));
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(Quaternion::Ease(a, b, -1), a));
    // No hemisphere check: against the other sign of the same target it turns the
    // other way, as the four-component rule says.
    Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
    // The same steps with the signs turned: y is -0.1768 and w is 0.75 - 0.1768 = 0.5732, which
    // makes -34.28 degrees, read back as 325.72.
    EXPECT_NEAR(Quaternion::Ease(a, minusB, 0.25f).eulerAngles().y, 325.721f, 2e-3f);
    Quaternion e = Quaternion::Ease(a, b, 0.7f);
    // Without the normalising step the squared length at 0.7 would be about 0.877, and the result
    // would scale what it turns.
    EXPECT_NEAR(Quaternion::Dot(e, e), 1.0f, 1e-6f);
}

TEST(MatrixTest, TrsAndInverseRoundTripWithNonUniformScale) {
    const Vector3 position(4, -2, 7), scale(2, 0.5f, 3);
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Matrix4x4 inv = m.inverse();
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.25f, 9}};
    for (Vector3 p : points) {
        Vector3 world = m.MultiplyPoint3x4(p);
        // A point is scaled first, then turned, then moved. With unequal scales another order
        // gives another point, which is why the scale is not uniform.
        ExpectNear(world, position + rotation * Vector3::Scale(p, scale), 1e-4f);
        ExpectNear(m.MultiplyPoint(p), world, 1e-4f);
        ExpectNear(inv.MultiplyPoint3x4(world), p, 1e-4f);
        // A vector is scaled and turned like a point but not moved, so the position is missing
        // from the expectation.
        ExpectNear(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale), 1e-4f);
    }
    const Matrix4x4 product = m * inv, id = Matrix4x4::identity();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], id.m[i], 1e-5f) << i;
    // A rotation has determinant 1 and the position adds nothing, so the product of the scales
    // remains: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
    // A zero scale flattens the y axis and cannot be undone; the zero matrix stands for "no
    // inverse", so callers get no infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_EQ(m.transpose()(0, 3), m(3, 0));
}

TEST(MatrixTest, PerspectiveAndLookAt) {
    // The arguments are a vertical angle of 90 degrees, an aspect of 2, and near and far planes at
    // 1 and 101. The view runs along positive z, with depth -1 at the near plane and 1 at the far
    // one.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 101);
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 101}), {0, 0, 1});
    // At depth 10 half of 90 degrees reaches 10 up, and the aspect makes that 20 across. The depth
    // is 1.02 - 2.02 / 10 = 0.818, so it is not linear in the distance.
    ExpectNear(p.MultiplyPoint({20, 10, 10}), {1, 1, 0.818f});  // corner of the frustum
    // LookAt gives the viewer's placement in the world, not the view transform. It is the inverse
    // that takes the world's origin to a point 10 ahead of a viewer standing at z = -10.
    const Matrix4x4 look = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0});
    ExpectNear(look.MultiplyVector(Vector3::forward()), Vector3::forward());
    ExpectNear(look.inverse().MultiplyPoint3x4({0, 0, 0}), {0, 0, 10});
}

}  // namespace
