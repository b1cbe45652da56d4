#pragma once
// The phone's filesystem, as the game sees it, laid out under one device root folder
// on the host. Game paths are phone paths: absolute ones ("/mnt/sdcard/x") land under
// the root, relative ones are taken from the app's persistent data folder. Nothing
// resolves outside the root (or outside a mapped folder).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

struct ResolvedPath {
    std::optional<std::filesystem::path> path;  // host path when allowed
    std::string error;                          // why not, otherwise
    // Where the check found it: `inside` (no links on it then) under the real folder it
    // must stay in. What the opening functions below go down from.
    std::filesystem::path realBase;
    std::filesystem::path inside;
    std::string linkOut;  // the refusal when the open meets a link all the same
    explicit operator bool() const { return path.has_value(); }
};

// A descriptor, closed with it.
class DeviceFd {
public:
    DeviceFd() = default;
    explicit DeviceFd(int fd) : fd_(fd) {}
    DeviceFd(DeviceFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    DeviceFd& operator=(DeviceFd&& other) noexcept;
    DeviceFd(const DeviceFd&) = delete;
    DeviceFd& operator=(const DeviceFd&) = delete;
    ~DeviceFd();
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    explicit operator bool() const { return fd_ >= 0; }
    // The whole file from where it stands; false (errno set) when a read fails.
    bool ReadAll(std::vector<unsigned char>& bytes) const;
    bool WriteAll(const unsigned char* bytes, size_t size) const;

private:
    int fd_ = -1;
};

struct OpenedPath {
    DeviceFd fd;
    int errorNumber = 0;   // errno of a failed open
    bool refused = false;  // the path leads out, or climbs above the root
    std::string error;
    explicit operator bool() const { return static_cast<bool>(fd); }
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

    // The file calls open through these, never by the host path: between Resolve's check
    // and an open by name, a link put on the way could lead out. They go down from the
    // real folder itself and the kernel refuses any step out of it; a refusal names the
    // link as Resolve does. `flags` and `mode` are open(2)'s.
    OpenedPath Open(std::string_view phonePath, int flags, mode_t mode = 0) const;
    static OpenedPath Open(const ResolvedPath& resolved, int flags, mode_t mode = 0);
    // The folder that holds the path's last name (`name`), for calls that act on the name
    // itself: deleting or renaming a link never touches where it points.
    OpenedPath OpenFolderOf(std::string_view phonePath, std::string& name) const;
    // Makes the path's missing folders, each one inside the folder above it.
    bool MakeFolders(std::string_view phonePath, std::string& error) const;
    // Opens as a kernel without openat2 makes it: one name at a time, following no link.
    // For the tests of that way.
    static void WalkNamesOneByOne(bool walk);

    // Creates the data and shared_prefs folders; false with `error` on failure.
    bool CreateDirectories(std::string& error) const;

private:
    static bool MakeFolders(const ResolvedPath& resolved, std::string& error);

    ResolvedPath Within(const std::filesystem::path& base, const std::filesystem::path& rest,
                        std::string_view phonePath) const;

    std::filesystem::path root_;
    std::optional<std::filesystem::path> music_;
    std::filesystem::path assets_;
};

}  // namespace runtime
