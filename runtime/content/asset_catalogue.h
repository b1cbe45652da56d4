#pragma once
// The assets of content/assets.json, by name. Names are unique across every kind, so a
// scene field names an asset without saying its kind.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/assets.h"

namespace runtime::content {

class AssetCatalogue {
public:
    // A missing file is an empty catalogue. Throws ContentError on bad content.
    static AssetCatalogue Load(const std::filesystem::path& path, const std::string& display);

    std::shared_ptr<Asset> Find(const std::string& name) const;
    // "Material", "Texture2D", ...: for messages about an asset of the wrong kind.
    static std::string KindName(const Asset& asset);
    static std::string KindName(const std::type_info& type);
    std::size_t size() const { return assets_.size(); }

private:
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
};

}  // namespace runtime::content
