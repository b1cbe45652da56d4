#pragma once
// The phone's filesystem, as the game sees it, laid out under one device root folder
// on the host. Game paths are phone paths: absolute ones ("/mnt/sdcard/x") land under
// the root, relative ones are taken from the app's persistent data folder. Nothing
// resolves outside the root (or outside a mapped folder).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

struct ResolvedPath {
    std::optional<std::filesystem::path> path;  // host path when allowed
    std::string error;                          // why not, otherwise
    explicit operator bool() const { return path.has_value(); }
};

class DeviceFs {
public:
    static constexpr const char* kDataFolder = "/data/data/com.Velmont.Torvel2/files";
    static constexpr const char* kSharedPrefsFolder = "/data/data/com.Velmont.Torvel2/shared_prefs";
    static constexpr const char* kMusicFolder = "/storage/emulated/0/Music";

    explicit DeviceFs(std::filesystem::path root);

    // The device the game's file calls (Directory) go to; the session sets it.
    static const DeviceFs* TryCurrent();
    static void SetCurrent(const DeviceFs* device);
    // The phone path as an absolute one with "." and ".." folded; nullopt when it climbs
    // above the phone's root.
    static std::optional<std::string> AbsolutePhonePath(std::string_view phonePath);

    // Serves the phone's Music folder from a real host folder instead of the root.
    void MapMusicFolder(std::filesystem::path hostFolder);
    // The folder of files packaged with the game (host path, set by the app).
    void SetAssetsFolder(std::filesystem::path hostFolder) { assets_ = std::move(hostFolder); }
    const std::filesystem::path& AssetsFolder() const { return assets_; }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DataFolder() const;
    std::filesystem::path SharedPrefsFolder() const;

    // Maps a phone path (absolute, relative to the data folder, or "file://"-prefixed)
    // to a host path. Lexical: "." and ".." are folded first, and a path that climbs
    // above the phone's root is refused. A host path already inside the root (as the
    // app hands out for the data folder) is taken as it is. Symbolic links inside the
    // root that lead out of it are refused too.
    ResolvedPath Resolve(std::string_view phonePath) const;

    // Creates the data and shared_prefs folders; false with `error` on failure.
    bool CreateDirectories(std::string& error) const;

private:
    ResolvedPath Within(const std::filesystem::path& base, const std::filesystem::path& rest,
                        std::string_view phonePath) const;

    std::filesystem::path root_;
    std::optional<std::filesystem::path> music_;
    std::filesystem::path assets_;
};

}  // namespace runtime
