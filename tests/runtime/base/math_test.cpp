// Scalar helpers, the game's easing, whole-number text, vectors and colours.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/engine/math.h"

namespace {

// Pins down the numeric behaviour of the scalar, vector and colour helpers with hand-worked inputs
// and results. Larger groups sit in case tables that a loop feeds to the helper, printing the
// inputs when a row fails. EXPECT_EQ is used where a result must match exactly, such as a value
// clamped to its end point, while EXPECT_FLOAT_EQ and ExpectNear leave room for rounding. The
// tests share no state, so they can run in any order.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The result is a plus the shortest signed turn to b times rate x dt, with that factor held to
// 0..1. For 350 to 10 at factor 0.5 the turn is +20, so the answer is 350 + 10 = 360. Callers
// therefore get an angle continuous with a, which may lie outside 0..360.
TEST(MathfEaseTest, EaseAngleTurnsTheShortWayAndIsNotWrapped) {
    struct Case {
        float a, b, rate, dt, expected;
    };
    const Case cases[] = {
        {350, 10, 1, 0.5f, 360},   // +20 across 0, result left above 360
        {10, 350, 1, 0.5f, 0},     // -20 across 0
        {0, 180, 1, 1, 180},       // exactly half a turn goes the positive way
        {0, -180, 1, 1, 180},
        {180, 0, 1, 1, 360},
        {0, 540, 1, 1, 180},
        {30, 30 + 720, 1, 1, 30},  // whole turns are no turn
        {-700, 30, 1, 1, -690},    // -700 is 20 degrees, 10 short of 30
        {350, 10, 10, 1, 370},     // rate x dt above 1 lands on the target
        {350, 10, 3, -1, 350},     // and below 0 stays put
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::EaseAngle(c.a, c.b, c.rate, c.dt), c.expected)
            << c.a << " -> " << c.b << " at " << c.rate << " x " << c.dt;
    }
}

TEST(MathfEaseTest, EaseClampsTheFactorAndMoveByFactorDoesNot) {
    // The factor is 3 x 0.1 = 0.3, so the result is 2 + 10 x 0.3 = 5. The next two calls have
    // factors of 2.5 and -2.5, which clamp to 1 and 0 and must return the end points exactly.
    EXPECT_FLOAT_EQ(Mathf::Ease(2, 12, 3, 0.1f), 5);
    EXPECT_EQ(Mathf::Ease(2, 12, 5, 0.5f), 12.0f);
    EXPECT_EQ(Mathf::Ease(2, 12, 5, -0.5f), 2.0f);
    // Unclamped, a factor of 1.5 runs past the target to 2 + 15 = 17, and -0.5 backs away from it
    // to 2 - 5 = -3.
    EXPECT_FLOAT_EQ(Mathf::MoveByFactor(2, 12, 1.5f), 17);
    EXPECT_FLOAT_EQ(Mathf::MoveByFactor(2, 12, -0.5f), -3);
    ExpectNear(Vector3::Ease({0, 0, 0}, {10, -20, 4}, 2, 0.25f), {5, -10, 2});
    EXPECT_EQ(Vector3::Ease({0, 0, 0}, {10, -20, 4}, 2, 5), Vector3(10, -20, 4));
}

// The tuned figures were produced with 32-bit arithmetic in this order: rate x dt
// rounds to float first. Done in double throughout, this step gives 123.5467f.
TEST(MathfEaseTest, EaseRoundsEveryStepToFloat) {
    // The comparison has to be exact: floats near 123 are about 0.0000076 apart, so the double
    // result is a neighbouring float and EXPECT_FLOAT_EQ, which allows four steps, would accept
    // both.
    EXPECT_EQ(Mathf::Ease(0.1f, 1234.567f, 5, 0.02f), 123.546692f);
}

// DeltaAngle yields a turn above -180 and up to 180, so both half turns come out as +180. From 10
// to 350 the raw difference of 340 is over half a turn and becomes 340 - 360 = -20.
TEST(MathfTest, AngleWrapping) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
                          {0, 540, 180},  {1080, 0, 0},  {-90, 90, 180}, {45, -45, -90}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
    // Repeat stays at or above 0 and below the length, also for negative input, where a plain fmod
    // would give -1. A whole multiple such as 720 wraps to 0, not to 360.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2), 1.5f);
    // PingPong climbs to 2 and then comes back down, so 3 is one past the peak and reads 2 - 1 =
    // 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The gap is 20 degrees, so a step of 30 arrives and returns the target as given, 10, whereas
    // EaseAngle would give the unwrapped 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

// A tie goes to the even neighbour: 0.5 and 2.5 round down to 0 and 2, while 1.5 rounds up to 2.
// Adding a half and flooring would break this, and would also turn 8388609 into 8388610, because
// 8388609.5 is not a float. Round may return -0 for -0.5, since that compares equal to 0.
TEST(MathfTest, RoundingHalvesGoToEven) {
    struct Case {
        float in, rounded;
        int floor, ceil;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},      {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4999998f, 2, 2, 3}, {-2.6f, -3, -3, -2},
        {8388609.0f, 8388609.0f, 8388609, 8388609},  // above 2^23 every float is whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

// A plain C++ cast is undefined for NaN and for values outside the int range, so callers rely on
// these results: too large gives INT_MAX, too small INT_MIN, and NaN 0.
TEST(MathfTest, IntConversionsTruncateAndSaturate) {
    EXPECT_EQ(Mathf::TruncateToInt(-1.7f), -1);
    EXPECT_EQ(Mathf::TruncateToInt(1.7f), 1);
    EXPECT_EQ(Mathf::TruncateToInt(-0.3f), 0);
    EXPECT_EQ(Mathf::TruncateToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

// The fraction is cut off, not rounded, so 12.9 prints as 12. Going through int would spoil the
// 3e9 row, which must keep its digits instead of stopping at INT_MAX.
TEST(MathfTest, WholeNumberText) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},          {12.9f, "12"},
        {-12.9f, "-12"},   {-0.5f, "0"},  // never "-0"
        {1234567, "1234567"},
        {3e9f, "3000000000"},  // past the int range, all digits kept
        {-2147483648.0f, "-2147483648"},
        {16777217.0f, "16777216"},  // the float itself, 2^24 + 1 is not one
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::WholeNumberText(c.value), c.text) << c.value;
}

TEST(MathfTest, SmallHelpers) {
    // Zero counts as positive, with either sign bit, so Sign never returns 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    // Equal ends leave no range to divide by, and the answer is 0 instead of an infinity or NaN.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 6, 3), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // Only 1 is left to go, so the step of 3 is cut short at the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // 1.0f + 1e-7f rounds to the next float above 1, so an exact comparison would fail here.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

// Velocity carries the motion from one SmoothDamp call to the next, so it starts at 0 for each
// case and must not be reset inside the loop.
TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed, dt;
    };
    const Case cases[] = {
        {0, 10, 0.3f, Mathf::Infinity, 1.0f / 60},
        {10, -5, 0.5f, Mathf::Infinity, 0.02f},
        {0, 10, 0.1f, Mathf::Infinity, 1.0f},  // one huge step lands on the target
        {0, 10, 0.3f, 2, 1.0f / 60},           // speed-capped
    };
    for (const Case& c : cases) {
        float current = c.from, velocity = 0;
        // Multiplying by the direction lets the same checks serve rising and falling cases: from
        // 10 to -5, a value of -6 gives (-6 + 5) x -1 = 1, which is caught as an overshoot.
        float direction = c.to > c.from ? 1.0f : -1.0f;
        float previous = current;
        // At 1/60 s a step, 600 steps cover 10 seconds, enough for the capped case, which needs at
        // least 5 seconds to cover 10 units at speed 2.
        for (int i = 0; i < 600; ++i) {
            current = Mathf::SmoothDamp(current, c.to, velocity, c.smoothTime, c.maxSpeed, c.dt);
            ASSERT_GE((current - previous) * direction, 0) << "step " << i << " went backwards";
            ASSERT_LE((current - c.to) * direction, 0) << "step " << i << " overshot";
            // With an infinite maxSpeed the bound is infinite too, so this only bites in the
            // capped case, where a step may be about 2 / 60 = 0.033 plus a little slack.
            ASSERT_LE(std::fabs(current - previous), c.maxSpeed * c.dt * 1.01f + 1e-6f) << "step " << i;
            previous = current;
        }
        EXPECT_NEAR(current, c.to, 1e-3f) << c.from << " -> " << c.to;
    }
}

// With x right, y up and z forward, the usual component formula gives these results. Swapping the
// operands flips the sign, so code that derives a side or normal vector depends on the argument
// order.
TEST(VectorTest, LeftHandedCross) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(VectorTest, LengthsAndDirections) {
    Vector3 v(3, 4, 0);
    EXPECT_FLOAT_EQ(v.magnitude(), 5);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25);
    ExpectNear(v.normalized(), {0.6f, 0.8f, 0});
    // A vector this short has no dependable direction and becomes zero, so callers must not assume
    // that normalized() has length 1.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    ExpectNear(Vector3::ClampMagnitude(v, 2), {1.2f, 1.6f, 0});
    EXPECT_EQ(Vector3::ClampMagnitude(v, 6), v);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 1, 0}, {1, 1, 0}), 0);  // clamped cosine, no NaN
    // A zero vector has no direction, and the angle is defined as 0 instead of NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 0}), 180);
    // The normal need not have unit length: the dot product 10 over the squared length 25 gives
    // 0.4, and 0.4 x 5 = 2 is taken off y. A zero normal, as in the next check, leaves the vector
    // unchanged.
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), Vector3(1, 2, 3));
}

TEST(VectorTest, InterpolationAndStepping) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 10, 10}, 1.5f), Vector3(10, 10, 10));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 10, 10}, 1.5f), Vector3(15, 15, 15));
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0). A step of 10 would pass the
    // target and returns it exactly.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), Vector3(3, 4, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 2}, 0.5f), Vector2(0, 0.5f));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 3}), Vector3(1, 4, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 4, 3}), Vector3(2, 5, 3));
}

TEST(VectorTest, OperatorsAndIndexing) {
    Vector3 v(1, 2, 3);
    v += {1, 1, 1};
    v *= 2;
    EXPECT_EQ(v, Vector3(4, 6, 8));
    // Here -v / 2 is (-2, -3, -4), and adding 2 to each component gives (0, -1, -2).
    EXPECT_EQ(-v / 2 + 2 * Vector3::one(), Vector3(0, -1, -2));
    EXPECT_EQ(v[2], 8);
    v[0] = 9;
    EXPECT_EQ(v.x, 9);
    // Indexing is checked on both sides: 3 is one past z, and -1 must throw as well.
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_TRUE(Vector3::ApproximatelyEqual({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(Vector3::ApproximatelyEqual({1, 2, 3}, {1, 2, 3.001f}));
    // A Vector2 converts implicitly to a Vector3 with z set to 0.
    Vector3 widened = Vector2(5, 6);
    EXPECT_EQ(widened, Vector3(5, 6, 0));
}

TEST(ColorTest, ConstructionAndLerp) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color(), Color::clear());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    // Alpha is blended like the other channels, so halfway from clear to red is both half red and
    // half transparent.
    Color mid = Color::Lerp(Color::clear(), Color::red(), 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(Color::white() * Color::yellow(), Color::yellow());
}

}  // namespace
