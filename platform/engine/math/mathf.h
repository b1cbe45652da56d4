#pragma once
// Scalar helpers on 32-bit floats. Every result is a float because the game's tuned
// figures (camera smoothing, counters) were worked out with float arithmetic; where a
// function goes through double internally it is only to get the correctly rounded
// float back.
#include <cmath>
#include <limits>
#include <string>

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (denormal): the floor of `Approximately`'s tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Abs(float f) { return std::fabs(f); }
inline int Abs(int v) { return v < 0 ? -v : v; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
// Zero counts as positive: callers use the sign to pick a direction and need one.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
inline float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
inline float Exp(float f) { return static_cast<float>(std::exp(static_cast<double>(f))); }
inline float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
// Radians, as in the standard library; convert with Deg2Rad / Rad2Deg.
inline float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
inline float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
inline float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
inline float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
inline float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
inline float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float Round(float f);

// Float-to-int conversions saturate at the int range and read NaN as 0, so a stray
// huge value cannot become undefined behaviour.
int FloorToInt(float f);
int CeilToInt(float f);
int RoundToInt(float f);
int TruncateToInt(float f);

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// 0 when a == b, so a degenerate range never divides by zero.
inline float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Wraps t into [0, length]; negative t wraps from the top (Repeat(-1, 360) = 359).
inline float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
// Shortest signed turn from current to target, degrees in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// The result is not wrapped: it stays near `a` so that repeated calls do not jump.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease-in-out between from and to; t is clamped to [0, 1].
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring toward target. `velocity` (units per second) is carried
// between calls by the caller; smoothTime is roughly the seconds to reach the target;
// maxSpeed caps the speed. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

// Equal within a relative 1e-6, or within a few denormals near zero.
inline bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// The game's frame-rate smoothing, each with its operations in this exact order.
// Ease a toward b at `rate` per second over dt seconds; rate * dt >= 1 lands on b.
inline float Ease(float a, float b, float rate, float dt) { return a + (b - a) * Clamp01(rate * dt); }
// Ease an angle (degrees) the short way round; the result is not wrapped. Exactly
// 180 apart goes the positive way.
inline float EaseAngle(float a, float b, float rate, float dt) {
    float d = (b - a) - 360.0f * Floor((b - a) / 360.0f);
    d = Clamp(d, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Clamp01(rate * dt);
}
// An unclamped step of fraction f from a toward b (f > 1 overshoots).
inline float MoveByFactor(float a, float b, float f) { return a + (b - a) * f; }

// A float shown as a whole number: truncated toward zero, plain decimal digits, no
// grouping, never "-0". Values beyond the int range keep all their digits; NaN and
// infinities show "0".
std::string WholeNumberText(float value);

}  // namespace Mathf
