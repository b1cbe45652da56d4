/*
 * Turns the advert file into the two lists the network serves from. Load walks the "rewarded" and
 * "native" arrays entry by entry and pulls the fields through Reader. A problem is reported with
 * its JSON path to the Diagnostics that Load and Reader share, and the field comes back null or
 * empty, so reading goes on and one pass can report several mistakes. Picture and icon names are
 * resolved through the caller's findAsset.
 */
#include "runtime/ads/advert_catalogue.h"

#include "runtime/content/diagnostics.h"
#include "runtime/content/json_file.h"

namespace runtime::ads {

namespace {
using content::Json;
using content::Where;

// The longest advert the network accepts, in seconds: a typo such as 150 for 15 would keep
// a player waiting for minutes.
constexpr double kLongestAdvert = 60.0;

// Both members are references, so a Reader must not outlive the Diagnostics and the function it
// was built with; Load uses it only within its own call.
class Reader {
public:
    Reader(content::Diagnostics& diagnostics, const std::function<std::shared_ptr<Asset>(const std::string&)>& findAsset)
        : diagnostics_(diagnostics), findAsset_(findAsset) {}

    // The type test is passed in as a pointer to a Json member function such as &Json::is_string,
    // so one method covers each type. The result points into `object` and is valid only while the
    // document lives; null means the problem has been reported already.
    const Json* Member(const Json& object, const Where& where, const char* key, bool (Json::*is)() const, const char* kind) {
        auto found = object.find(key);
        if (found == object.end()) {
            diagnostics_.Report(where, std::string("missing \"") + key + "\"");
            return nullptr;
        }
        if (!((*found).*is)()) {
            diagnostics_.Report(where / key, std::string("expected ") + kind + ", got " + content::KindOf(*found));
            return nullptr;
        }
        return &*found;
    }

    // A missing or mistyped value was reported by Member, so only a present but empty string is
    // reported here. In all three cases the caller gets an empty string.
    std::string Text(const Json& object, const Where& where, const char* key) {
        const Json* value = Member(object, where, key, &Json::is_string, "a string");
        if (value == nullptr) return {};
        auto text = value->get<std::string>();
        if (text.empty()) diagnostics_.Report(where / key, "is empty");
        return text;
    }

    std::shared_ptr<Texture> Picture(const Json& object, const Where& where, const char* key) {
        const std::string name = Text(object, where, key);
        // Text has already reported why there is no name; going on would add a second report about
        // a texture called "".
        if (name.empty()) return nullptr;
        // The cast gives null when findAsset finds nothing and also when the name belongs to an
        // asset of another kind, so one message covers both.
        auto texture = std::dynamic_pointer_cast<Texture>(findAsset_(name));
        if (!texture) diagnostics_.Report(where / key, "no texture \"" + name + "\" in assets.json");
        return texture;
    }

    // Unlike Member, a missing key is no mistake here: a file may hold only one of the two lists.
    // Only a value that is not an array is reported.
    const Json* List(const Json& document, const Where& where, const char* key) {
        auto found = document.find(key);
        if (found == document.end()) return nullptr;
        if (!found->is_array()) {
            diagnostics_.Report(where / key, "expected an array, got " + content::KindOf(*found));
            return nullptr;
        }
        return &*found;
    }

private:
    content::Diagnostics& diagnostics_;
    const std::function<std::shared_ptr<Asset>(const std::string&)>& findAsset_;
};
}  // namespace

AdvertCatalogue AdvertCatalogue::Load(const std::filesystem::path& file, const std::string& display,
                                      const std::function<std::shared_ptr<Asset>(const std::string&)>& findAsset) {
    AdvertCatalogue catalogue;
    std::error_code missing;
    // The error_code overload does not throw, so a path that cannot be examined also counts as a
    // missing file.
    if (!std::filesystem::exists(file, missing)) return catalogue;
    const Json document = content::ReadJsonFile(file, display);
    content::Diagnostics diagnostics;
    const Where top{display, ""};
    if (!document.is_object()) {
        diagnostics.Report(top, "expected an object, got " + content::KindOf(document));
        return catalogue;
    }
    Reader read(diagnostics, findAsset);
    if (const Json* list = read.List(document, top, "rewarded")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            // The index is part of the path, so a fault in the second entry is reported under
            // "rewarded" and 1.
            const Where at = top / "rewarded" / i;
            if (!entry.is_object()) {
                diagnostics.Report(at, "expected an object, got " + content::KindOf(entry));
                // Fields are looked up by key, which needs an object; the entries after this one
                // are still read.
                continue;
            }
            RewardedCreative creative;
            creative.name = read.Text(entry, at, "name");
            creative.picture = read.Picture(entry, at, "picture");
            if (const Json* seconds = read.Member(entry, at, "seconds", &Json::is_number, "a number")) {
                creative.seconds = seconds->get<double>();
                // The bounds are 0 exclusive and 60 inclusive: 15 and 60 pass, 0 and 150 are
                // reported. Written as a negated range, the test would turn away a NaN too.
                if (!(creative.seconds > 0.0 && creative.seconds <= kLongestAdvert)) {
                    diagnostics.Report(at / "seconds", "must be above 0 and at most 60");
                }
            }
            catalogue.rewarded.push_back(std::move(creative));
        }
    }
    if (const Json* list = read.List(document, top, "native")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const Where at = top / "native" / i;
            if (!entry.is_object()) {
                diagnostics.Report(at, "expected an object, got " + content::KindOf(entry));
                continue;
            }
            NativeCreative creative;
            // The four fields are all required. A native advert has no length, so there is no
            // range to check.
            creative.icon = read.Picture(entry, at, "icon");
            creative.advertiser = read.Text(entry, at, "advertiser");
            creative.headline = read.Text(entry, at, "headline");
            creative.callToAction = read.Text(entry, at, "call_to_action");
            catalogue.native.push_back(std::move(creative));
        }
    }
    return catalogue;
}

}  // namespace runtime::ads
