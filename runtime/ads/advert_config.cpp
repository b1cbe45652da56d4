/*
 * Checks the shape of advert identifiers and builds the account from the settings, keeping the
 * built-in id of a slot whose setting is absent.
 */
#include "runtime/ads/advert_config.h"

#include <cctype>
#include <stdexcept>

namespace runtime::ads {

bool IsAdvertId(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Groups of 8, 4, 4 and 4 digits, each followed by a hyphen, put the hyphens at 8, 8+5=13,
        // 18 and 23.
        const bool hyphenAt = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenAt ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

AdvertConfig AdvertConfig::FromSettings(const Settings& settings) {
    // Must stay in the order of `ids`, which id() indexes by AdSlot; a swapped name would put an
    // id in another slot.
    static constexpr const char* kNames[] = {"ads.app_id", "ads.garage_rewarded", "ads.garage_native", "ads.city_rewarded",
                                             "ads.parking_rewarded"};
    AdvertConfig config;
    for (size_t i = 0; i < config.ids.size(); ++i) {
        auto value = settings.Get(kNames[i]);
        if (!value) continue;
        if (!IsAdvertId(*value)) {
            throw std::runtime_error(std::string("setting ") + kNames[i] + ": \"" + *value +
                                     "\" is not an advert identifier (8-4-4-4-12 hexadecimal digits, such as " +
                                     config.ids[i] + ")");
        }
        config.ids[i] = *value;
    }
    return config;
}

}  // namespace runtime::ads
