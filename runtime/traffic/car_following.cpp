/*
 * Computes a car's acceleration as a free-road term minus a term that grows with the square of
 * wanted gap over actual gap.
 */
#include "runtime/traffic/car_following.h"

#include <algorithm>
#include <cmath>

namespace runtime {

float FreeRoadAcceleration(const Driver& driver, float speed, float cruise) {
    // A closed lane (no speed) brings its cars to a stop.
    if (cruise <= 0.1f) return speed > 0.0f ? -driver.comfortBraking : 0.0f;
    const float ratio = speed / cruise;
    return driver.acceleration * (1.0f - ratio * ratio * ratio * ratio);
}

float FollowingAcceleration(const Driver& driver, float speed, float cruise, float gap, float aheadSpeed,
                            float standGap) {
    const float closing = speed - aheadSpeed;
    const float braking = std::sqrt(std::max(driver.acceleration * driver.comfortBraking, 1e-4f));
    // With the default Driver, 10 m/s towards a standing car and a standGap of 2.5 give 2.5 + 12 +
    // 20.4 = 34.9 m.
    const float wanted = standGap + std::max(0.0f, speed * driver.headway + speed * closing / (2.0f * braking));
    const float ratio = wanted / std::max(gap, 0.05f);
    return FreeRoadAcceleration(driver, speed, cruise) - driver.acceleration * ratio * ratio;
}

}  // namespace runtime
