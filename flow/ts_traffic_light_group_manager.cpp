/*
 * Hands out the green and yellow times after checking them, with the default in place of a value
 * that cannot be used. Both getters go through Checked, which warns once per field; the flags are
 * mutable because the getters are const.
 */
#include "flow/ts_traffic_light_group_manager.h"

#include <cmath>
#include <string>

#include "platform/engine/log.h"

namespace {
// Trims the six decimals of std::to_string for the log: 2.500000 becomes 2.5, while 3.000000 loses
// its zeros and then its point to give 3.
std::string Seconds(float value) {
    if (std::isnan(value)) return "nan";
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

float Checked(float value, bool zeroAllowed, float fallback, const char* field, bool& reported) {
    // isfinite also turns away infinity, which would pass either comparison and hold a light for
    // ever.
    const bool usable = std::isfinite(value) && (zeroAllowed ? value >= 0.0f : value > 0.0f);
    if (usable) return value;
    if (!reported) {
        reported = true;
        Debug::LogWarning(std::string("TSTrafficLightGroupManager: ") + field + " " + Seconds(value) +
                          " cannot time a light; using " + Seconds(fallback));
    }
    return fallback;
}
}  // namespace

float TSTrafficLightGroupManager::GreenSeconds() const {
    return Checked(greenLightTime, false, kDefaultGreenSeconds, "greenLightTime", greenReported_);
}

float TSTrafficLightGroupManager::YellowSeconds() const {
    return Checked(yellowLightTime, true, kDefaultYellowSeconds, "yellowLightTime", yellowReported_);
}

void TSTrafficLightGroupManager::Describe(TypeBuilder<TSTrafficLightGroupManager>& t) {
    t.Field("greenLightTime", &TSTrafficLightGroupManager::greenLightTime);
    t.Field("yellowLightTime", &TSTrafficLightGroupManager::yellowLightTime);
}
