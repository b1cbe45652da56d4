/*
 * Gathers settings from an optional TOML file and the environment, then checks and converts them.
 * Load flattens the file into fileValues_ under dotted names, and from then on reads each setting
 * through Get, which lets the environment win. The file must therefore be flattened before the
 * first Get. Bad input ends the load with nullopt and an error naming where the value came from;
 * absent settings take their defaults.
 */
#include "runtime/storage/settings.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <toml++/toml.h>

#include "runtime/storage/secure_key.h"

namespace runtime {
namespace fs = std::filesystem;

namespace {

// An empty variable counts as unset, so it cannot blank out a value from the file.
const char* Env(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// "~/x" -> "$HOME/x"; a relative path is taken from `base` (the settings file's folder,
// or the working folder for environment values).
fs::path HostPath(const std::string& text, const fs::path& base) {
    fs::path path = text;
    if (text == "~" || text.rfind("~/", 0) == 0) {
        // "~/x" drops two characters and "~" one. Keeping the slash would leave "/x", an absolute
        // path that replaces the home folder when joined. Without HOME the text stays as it is and
        // is treated as relative.
        if (const char* home = Env("HOME")) path = fs::path(home) / text.substr(text.size() > 1 ? 2 : 1);
    }
    if (path.is_relative()) path = base / path;
    return path.lexically_normal();
}

// Plain values as text; false for arrays and other values no setting uses.
bool ValueText(const toml::node& node, std::string& text) {
    if (auto s = node.value<std::string>(); s && node.is_string()) {
        text = *s;
        return true;
    }
    if (node.is_integer() || node.is_floating_point() || node.is_boolean()) {
        std::ostringstream out;
        node.visit([&out](auto&& value) { out << value; });
        text = out.str();
        return true;
    }
    return false;
}

// Nested tables become dotted names: scale = 0.5 under [render] is stored as "render.scale" with
// its value as text. Arrays and dates are skipped without an error.
void Flatten(const toml::table& table, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out) {
    for (const auto& [key, node] : table) {
        std::string name = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (const toml::table* inner = node.as_table()) {
            Flatten(*inner, name, out);
            continue;
        }
        std::string text;
        if (ValueText(node, text)) out[name] = text;
    }
}

}  // namespace

// Each character that is not a letter or digit becomes '_', so "render.scale" gives
// TORVEL_RENDER_SCALE, and "a.b" and "a_b" share one variable. The casts to unsigned char matter
// because isalnum and toupper are undefined for negative values.
std::string Settings::EnvironmentName(std::string_view name) {
    std::string env = "TORVEL_";
    for (char c : name) {
        env.push_back(std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_');
    }
    return env;
}

fs::path Settings::DefaultDeviceRoot() {
    // A relative XDG_DATA_HOME is ignored and the next choice is tried.
    if (const char* data = Env("XDG_DATA_HOME"); data && fs::path(data).is_absolute()) {
        return fs::path(data) / "torvel" / "device";
    }
    if (const char* home = Env("HOME")) return fs::path(home) / ".local" / "share" / "torvel" / "device";
    return fs::current_path() / "torvel-device";
}

// An empty string in the file is returned as "", not nullopt, so callers have to tell empty from
// absent.
std::optional<std::string> Settings::Get(std::string_view name) const {
    if (const char* value = Env(EnvironmentName(name))) return std::string(value);
    auto found = fileValues_.find(name);
    if (found != fileValues_.end()) return found->second;
    return std::nullopt;
}

std::optional<Settings> Settings::Load(const std::optional<fs::path>& file, std::string& error) {
    Settings settings;
    fs::path fileFolder = fs::current_path();
    std::string fileName = "(no settings file)";
    if (file) {
        fileName = file->string();
        std::error_code ec;
        if (!fs::is_regular_file(*file, ec)) {
            error = "settings file " + fileName + " cannot be read: " + (ec ? ec.message() : "no such file");
            return std::nullopt;
        }
        // Made absolute first, because the parent of a bare "settings.toml" is an empty path.
        fileFolder = fs::absolute(*file).parent_path();
        try {
            toml::table table = toml::parse_file(file->string());
            // Checked before flattening, which would turn device_root = 5 into the text "5" and
            // silently drop an array.
            const char* known[] = {"device_root", "secure_key", "music_folder"};
            for (const char* name : known) {
                if (const toml::node* node = table.get(name); node && !node->is_string()) {
                    error = "settings file " + fileName + ": " + name + " must be a string";
                    return std::nullopt;
                }
            }
            Flatten(table, "", settings.fileValues_);
        } catch (const toml::parse_error& e) {
            const auto& where = e.source().begin;
            error = "settings file " + fileName + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
                    ": " + std::string(e.description());
            return std::nullopt;
        }
    }

    // Where a setting came from decides what a relative path is relative to and what an
    // error names.
    auto origin = [&](const char* name) -> std::pair<fs::path, std::string> {
        // This must follow the same order as Get, or an error would blame the wrong source and a
        // relative path would start from the wrong folder.
        std::string env = EnvironmentName(name);
        if (Env(env)) return {fs::current_path(), "environment variable " + env};
        return {fileFolder, "settings file " + fileName};
    };

    if (auto root = settings.Get("device_root")) {
        // Only the file can lead here, since Env treats an empty variable as unset.
        if (root->empty()) {
            error = origin("device_root").second + ": device_root is empty";
            return std::nullopt;
        }
        settings.device_root = HostPath(*root, origin("device_root").first);
    } else {
        settings.device_root = DefaultDeviceRoot();
    }
    if (auto music = settings.Get("music_folder"); music && !music->empty()) {
        settings.music_folder = HostPath(*music, origin("music_folder").first);
    }
    if (auto scale = settings.Get("render.scale")) {
        // Whole text as a number: "0.5x" or "" is a typing error, not 0.5 or the default.
        char* end = nullptr;
        const float value = std::strtof(scale->c_str(), &end);
        // The range test is written as a negation so that "nan", which strtof accepts, is refused:
        // both comparisons are false for it.
        if (scale->empty() || *end != '\0' || !(value >= Settings::kMinRenderScale && value <= 1.0f)) {
            error = origin("render.scale").second + ": render.scale must be a number from 0.25 to 1, not \"" + *scale + "\"";
            return std::nullopt;
        }
        settings.render_scale = value;
    }
    if (auto key = settings.Get("secure_key"); key && !key->empty()) {
        std::string why;
        // The decoded key is discarded. The call only checks the text, so that a bad key stops the
        // load here, and the hex itself is what is kept.
        if (!KeyFromHex(*key, why)) {
            // Never echo the value: it is a secret.
            error = origin("secure_key").second + ": " + why;
            return std::nullopt;
        }
        settings.secure_key = *key;
    }
    return settings;
}

}  // namespace runtime
