#pragma once
// What the local network serves, from content/adverts.json (docs/adverts.md): rewarded
// adverts with a picture and a length, native adverts with an icon and texts in logical
// order. The network serves each list in turn, from the top, so sessions repeat.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets.h"

namespace runtime::ads {

struct RewardedCreative {
    std::string name;
    std::shared_ptr<Texture> picture;
    double seconds = 0.0;  // the advert's length, real time
};

struct NativeCreative {
    std::shared_ptr<Texture> icon;
    std::string advertiser;
    std::string headline;
    std::string callToAction;
};

struct AdvertCatalogue {
    std::vector<RewardedCreative> rewarded;
    std::vector<NativeCreative> native;

    // `findAsset` resolves picture and icon names. A missing file is an empty catalogue
    // (nothing to serve). Throws ContentError naming the file and the JSON path.
    static AdvertCatalogue Load(const std::filesystem::path& file, const std::string& display,
                                const std::function<std::shared_ptr<Asset>(const std::string&)>& findAsset);
};

}  // namespace runtime::ads
