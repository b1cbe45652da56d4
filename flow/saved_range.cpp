/*
 * Clamps saved numbers for use and logs each correction, leaving the store untouched; callers must
 * pass low no greater than high, as std::clamp requires.
 */
#include "flow/saved_range.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/log.h"

namespace saved_record {

namespace {
// %g keeps log lines short: 0.5 prints as "0.5", where std::to_string gives "0.500000".
std::string Figure(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void LogOutside(const std::string& key, const std::string& saved, const std::string& low, const std::string& high,
                const std::string& used) {
    Debug::LogWarning("Saved \"" + key + "\" " + saved + " is outside " + low + " to " + high + "; using " + used);
}
}  // namespace

int IntInRange(const std::string& key, int saved, int low, int high) {
    if (saved >= low && saved <= high) return saved;
    const int used = std::clamp(saved, low, high);
    LogOutside(key, std::to_string(saved), std::to_string(low), std::to_string(high), std::to_string(used));
    return used;
}

float FloatInRange(const std::string& key, float saved, float low, float high, float nanValue) {
    // NaN fails both comparisons, so it falls through to the test below. It needs its own value
    // because clamping cannot bring it into range; nanValue itself is not clamped.
    if (saved >= low && saved <= high) return saved;
    const float used = std::isnan(saved) ? nanValue : std::clamp(saved, low, high);
    LogOutside(key, Figure(saved), Figure(low), Figure(high), Figure(used));
    return used;
}

}  // namespace saved_record
