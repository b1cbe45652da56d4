#include <climits>
#include <cstdio>

#include "platform/engine/math/mathf.h"

namespace Mathf {
namespace {

int SaturateToInt(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(whole);
}

}  // namespace

float Round(float f) {
    if (!std::isfinite(f)) return f;
    // The fraction of a float is exact, so the tie test below is exact too.
    float lower = std::floor(f);
    float fraction = f - lower;
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
int CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }
int RoundToInt(float f) { return SaturateToInt(Round(f)); }
int TruncateToInt(float f) { return SaturateToInt(std::trunc(static_cast<double>(f))); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap rational fit of exp(-x), good for the frame-sized steps it sees.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Stepping past the target would ring; stop on it instead.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = 0.0f;
    }
    return result;
}

std::string WholeNumberText(float value) {
    if (!std::isfinite(value)) return "0";
    double whole = std::trunc(static_cast<double>(value));
    if (whole == 0.0) return "0";  // also catches -0 from small negatives
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

}  // namespace Mathf
