#pragma once
// The runtime's settings: an optional TOML file (content/settings.toml documents every
// key), each key overridable from the environment as TORVEL_<UPPER_SNAKE>, so
// "mail.password" is TORVEL_MAIL_PASSWORD. Secrets can then stay out of files.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

struct Settings {
    // Where the phone's filesystem lives on this host.
    std::filesystem::path device_root;
    // 64 hex digits signing SecurePrefs values; empty means the device's own key file.
    std::string secure_key;
    // A host folder that stands in for the phone's Music folder.
    std::optional<std::filesystem::path> music_folder;
    // The share of the window's width and height the 3D world is drawn at before it is
    // stretched over the window (the UI is always drawn at full size): "render.scale".
    static constexpr float kMinRenderScale = 0.25f;
    static constexpr float kDefaultRenderScale = 0.75f;
    float render_scale = kDefaultRenderScale;

    // Any setting by its dotted name: the environment first, then the file. Numbers and
    // booleans come back as their text; nullopt when set nowhere.
    std::optional<std::string> Get(std::string_view name) const;

    // Reads `file` when given (it must exist), then the environment. nullopt with
    // `error` naming the file and the line and column of a TOML error, or the setting
    // that is wrong.
    static std::optional<Settings> Load(const std::optional<std::filesystem::path>& file, std::string& error);
    // "mail.password" -> "TORVEL_MAIL_PASSWORD".
    static std::string EnvironmentName(std::string_view name);
    // $XDG_DATA_HOME/torvel/device, else ~/.local/share/torvel/device.
    static std::filesystem::path DefaultDeviceRoot();

private:
    // The file's values flattened to dotted names.
    std::map<std::string, std::string, std::less<>> fileValues_;
};

}  // namespace runtime
