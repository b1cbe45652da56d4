#pragma once
// The advertising account: the application id and one placement per advert slot, from
// the settings ads.app_id, ads.garage_rewarded, ads.garage_native, ads.city_rewarded and
// ads.parking_rewarded. Each must read as 8-4-4-4-12 hexadecimal digits.
#include <array>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "runtime/storage/settings.h"

namespace runtime::ads {

struct AdvertConfig {
    std::array<std::string, 5> ids = {
        "5c1f3e2a-8d47-4b6e-9a10-3f2c7d8e4b01",  // application
        "a3e9c410-2b7d-4f58-8c61-0d9e4f7a1b22",  // garage rewarded
        "6b2d8f93-41ce-47a0-b5d8-9e3c1a6f0c33",  // garage native
        "d40a7e16-93b2-4c8f-a1e7-5b6d2c9f8e44",  // city rewarded
        "1e8c5b72-f6a9-4d03-8e2b-7c4a9d1f3e55",  // parking rewarded
    };

    const std::string& id(AdSlot slot) const { return ids[static_cast<size_t>(slot)]; }
    // Throws std::runtime_error naming the setting and its value when one is not an id.
    static AdvertConfig FromSettings(const Settings& settings);
};

// 36 characters: groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by hyphens.
bool IsAdvertId(std::string_view text);

}  // namespace runtime::ads
