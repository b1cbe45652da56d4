/*
 * Builds a map from name to asset out of one JSON document whose top-level keys are asset kinds.
 * Load walks a fixed table of kinds; for each entry it makes an EntryReader, lets the kind's
 * reader turn the entry into an asset, reports keys that reader did not ask for, and stores the
 * result. Sprites and materials look their textures up in the catalogue while it is still being
 * filled, so the order of the table matters. Problems go to one Diagnostics, together with their
 * place in the document.
 */
#include "runtime/content/asset_catalogue.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "runtime/content/diagnostics.h"
#include "runtime/content/json_file.h"
#include "runtime/content/json_values.h"

namespace runtime::content {

namespace {
using json = Json;

// Reads one asset entry; every key must be one this kind knows.
class EntryReader {
public:
    EntryReader(const json& entry, Where where, Diagnostics& diagnostics)
        : entry_(entry), where_(std::move(where)), diagnostics_(diagnostics) {}

    // Notes the key as known even when the entry lacks it, which is what RejectUnknown relies on.
    // Every key a kind supports must therefore be asked for through here. The result points into
    // the entry and is null when the key is missing.
    const json* Get(const char* key) {
        known_.emplace_back(key);
        auto it = entry_.find(key);
        return it == entry_.end() ? nullptr : &*it;
    }
    // A file of the content folder: a path leading out of it would be opened when drawn.
    std::string Path(const char* key) {
        // A missing or empty path passes as an empty string; only a path with text is checked.
        std::string path = String(key);
        if (!path.empty() && !StaysInsideFolder(path)) Fail(key, "\"" + path + "\" is not a path inside the content folder");
        return path;
    }
    std::string String(const char* key) {
        const json* value = Get(key);
        if (value == nullptr) return {};
        if (!value->is_string()) Fail(key, "expected a string, got " + KindOf(*value));
        return value->get<std::string>();
    }
    // The fallback stands in for a missing key only, not for a value of the wrong type. Integer
    // fields refuse any number written with a fraction, so a width of 64.0 is reported like 64.5,
    // while a float field accepts a plain 1.
    template <class Number>
    Number NumberAt(const char* key, Number fallback) {
        const json* value = Get(key);
        if (value == nullptr) return fallback;
        if (!value->is_number() || (std::is_integral_v<Number> && !value->is_number_integer())) {
            Fail(key, std::string("expected ") + (std::is_integral_v<Number> ? "an integer" : "a number") + ", got " + KindOf(*value));
        }
        return value->get<Number>();
    }
    // The fallback is for a missing key; a value that ReadColor refuses is reported with the
    // message it gave.
    Color ColorAt(const char* key, Color fallback) {
        const json* value = Get(key);
        if (value == nullptr) return fallback;
        std::string error;
        auto color = ReadColor(*value, error);
        if (!color) Fail(key, error);
        return *color;
    }
    void Fail(const char* key, const std::string& message) { diagnostics_.Report(where_ / key, message); }
    // Unknown keys are typos more often than not.
    void RejectUnknown() {
        for (const auto& item : entry_.items()) {
            if (std::find(known_.begin(), known_.end(), item.key()) == known_.end()) {
                diagnostics_.Report(where_ / item.key(), "unknown key \"" + item.key() + "\"");
            }
        }
    }

private:
    // Held by reference, like the diagnostics, so both must outlive the reader; Load makes a new
    // reader for each entry.
    const json& entry_;
    Where where_;
    Diagnostics& diagnostics_;
    // Views of the keys given to Get, not copies. The readers pass string literals; a key built in
    // a temporary string would dangle here.
    std::vector<std::string_view> known_;
};

// The error text in the meshes reader spells this list out again, so a new shape has to be added
// in both places.
constexpr std::array<const char*, 7> kPrimitives = {"box", "cylinder", "sphere", "plane", "quad", "capsule", "wheel"};
}  // namespace

AssetCatalogue AssetCatalogue::Load(const std::filesystem::path& path, const std::string& display) {
    AssetCatalogue catalogue;
    if (!std::filesystem::exists(path)) return catalogue;
    const json document = ReadJsonFile(path, display);
    Diagnostics diagnostics;
    const Where root{display, ""};
    if (!document.is_object()) diagnostics.Report(root, "expected an object of asset kinds, got " + KindOf(document));

    auto add = [&](const Where& where, const std::string& name, std::shared_ptr<Asset> asset) {
        asset->name = name;
        // One map serves all kinds, so a material and a texture cannot share a name. The pointer
        // is copied here, not moved, so that asset is still usable in the duplicate branch.
        auto [slot, added] = catalogue.assets_.try_emplace(name, asset);
        if (!added) {
            diagnostics.Report(where, "asset name \"" + name + "\" is already used by a " + KindName(*slot->second));
            slot->second = std::move(asset);
        }
    };
    // A missing or empty name means no texture and is not an error. The cast makes a name that
    // belongs to another kind fail just like an unknown one: a sprite that names another sprite is
    // told there is no such texture.
    auto texture = [&](EntryReader& entry, const char* key) -> std::shared_ptr<Texture2D> {
        const std::string name = entry.String(key);
        if (name.empty()) return nullptr;
        auto found = std::dynamic_pointer_cast<Texture2D>(catalogue.Find(name));
        if (!found) entry.Fail(key, "no texture named \"" + name + "\"");
        return found;
    };

    using Reader = std::function<std::shared_ptr<Asset>(EntryReader&)>;
    // Textures first: sprites and materials name them.
    const std::vector<std::pair<const char*, Reader>> kinds = {
        {"textures", [](EntryReader& e) {
             auto asset = std::make_shared<Texture2D>();
             asset->path = e.Path("path");
             asset->width = e.NumberAt<int>("width", 0);
             asset->height = e.NumberAt<int>("height", 0);
             return asset;
         }},
        {"sprites", [&](EntryReader& e) {
             auto asset = std::make_shared<Sprite>();
             asset->texture = texture(e, "texture");
             asset->tint = e.ColorAt("tint", Color::white());
             if (const json* border = e.Get("border")) {
                 // [left, bottom, right, top] in the picture's pixels.
                 if (!border->is_array() || border->size() != 4 ||
                     !std::all_of(border->begin(), border->end(), [](const json& v) { return v.is_number() && v.get<float>() >= 0.0f; })) {
                     e.Fail("border", "expected [left, bottom, right, top], four numbers of 0 or more");
                 } else {
                     // Reached only once the value is known to be an array of four numbers, which
                     // the indexing and conversions depend on.
                     asset->border = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(), (*border)[3].get<float>()};
                 }
             }
             return asset;
         }},
        {"materials", [&](EntryReader& e) {
             auto asset = std::make_shared<Material>();
             asset->color = e.ColorAt("color", Color::white());
             asset->mainTexture = texture(e, "texture");
             asset->gloss = e.NumberAt<float>("gloss", 0.0f);
             if (asset->gloss < 0.0f || asset->gloss > 1.0f) e.Fail("gloss", "expected a number from 0 to 1");
             return asset;
         }},
        {"audio", [](EntryReader& e) {
             auto asset = std::make_shared<AudioClip>();
             asset->path = e.Path("path");
             asset->length = e.NumberAt<float>("length", 0.0f);
             if (asset->length < 0.0f) e.Fail("length", "a clip cannot be shorter than 0 seconds");
             return asset;
         }},
        {"fonts", [](EntryReader& e) {
             auto asset = std::make_shared<Font>();
             asset->path = e.Path("path");
             return asset;
         }},
        {"meshes", [](EntryReader& e) {
             auto asset = std::make_shared<Mesh>();
             asset->path = e.Path("path");
             asset->primitive = e.String("primitive");
             if (!asset->path.empty() && !asset->primitive.empty()) {
                 e.Fail("path", "a mesh is a primitive or a file, not both");
             }
             // This default has to follow the clash check above: set earlier, it would make every
             // mesh with just a path look like both. A mesh from a file ends up with "box" here
             // too, so primitive alone does not tell the two apart.
             if (asset->primitive.empty()) asset->primitive = "box";
             if (std::find_if(kPrimitives.begin(), kPrimitives.end(), [&](const char* p) { return asset->primitive == p; }) ==
                 kPrimitives.end()) {
                 e.Fail("primitive", "unknown primitive \"" + asset->primitive +
                                         "\" (box, cylinder, sphere, plane, quad, capsule or wheel)");
             }
             return asset;
         }},
    };
    // The loop below looks up known kinds only, so a misspelt section such as "texture" would go
    // unnoticed without this pass.
    for (const auto& item : document.items()) {
        const bool known = std::any_of(kinds.begin(), kinds.end(), [&](const auto& kind) { return item.key() == kind.first; });
        if (!known) diagnostics.Report(root / item.key(), "unknown asset kind \"" + item.key() + "\"");
    }
    // Following the table instead of the document makes the order of sections in the file
    // irrelevant: materials written above textures still find them.
    for (const auto& [kind, read] : kinds) {
        auto section = document.find(kind);
        if (section == document.end()) continue;
        const Where sectionWhere = root / kind;
        if (!section->is_object()) diagnostics.Report(sectionWhere, "expected an object of named assets, got " + KindOf(*section));
        for (const auto& item : section->items()) {
            const Where where = sectionWhere / item.key();
            if (!item.value().is_object()) diagnostics.Report(where, "expected an object, got " + KindOf(item.value()));
            EntryReader entry(item.value(), where, diagnostics);
            auto asset = read(entry);
            // Has to come after the read, whose Get calls fill the list of known keys; before it,
            // every key would count as unknown.
            entry.RejectUnknown();
            add(where, item.key(), std::move(asset));
        }
    }
    return catalogue;
}

// Returns null for an unknown name. Otherwise the caller shares ownership, so the asset can
// outlive the catalogue.
std::shared_ptr<Asset> AssetCatalogue::Find(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second;
}

// On a reference to a polymorphic class typeid gives the object's real type, so a Material held as
// an Asset is named as a Material.
std::string AssetCatalogue::KindName(const Asset& asset) { return KindName(typeid(asset)); }

std::string AssetCatalogue::KindName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, so it is copied into name before being freed.
    // If demangling fails, the raw type name is used, and freeing a null pointer does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace runtime::content
