// The game's single-file calls, answered on the current device. Packaged files are read
// where the app keeps them, and only inside that folder. Device files are opened through
// the device (DeviceFs::Open), never by their host path.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/engine/files.h"
#include "runtime/storage/device_fs.h"

namespace {
namespace fs = std::filesystem;
using runtime::DeviceFd;
using runtime::OpenedPath;

// Throws when no device is current, so the callers below can use the reference unchecked.
const runtime::DeviceFs& Device(const std::string& phonePath) {
    const auto* device = runtime::DeviceFs::TryCurrent();
    if (device == nullptr) throw IOException("no device for " + phonePath);
    return *device;
}

std::optional<fs::path> PackagedFile(const runtime::DeviceFs& device, const std::string& phonePath) {
    const auto& assets = device.AssetsFolder();
    // The added slash keeps a sibling such as "assets2" from matching "assets".
    if (assets.empty() || phonePath.rfind(assets.string() + "/", 0) != 0) return std::nullopt;
    const auto inside = fs::path(phonePath.substr(assets.string().size() + 1)).lexically_normal();
    // After normalizing, a ".." that is left can only stand at the front: "a/../b" becomes "b",
    // but "a/../../b" becomes "../b" and is refused.
    if (inside.empty() || *inside.begin() == "..") throw IOException(phonePath + ": outside the packaged files");
    return assets / inside;
}

// Throws for a path that may not be opened at all; a file that is not there is not thrown.
OpenedPath OpenFile(const std::string& phonePath, int flags, mode_t mode = 0) {
    const auto& device = Device(phonePath);
    OpenedPath opened;
    if (auto packaged = PackagedFile(device, phonePath)) {
        opened.fd = DeviceFd(::open(packaged->c_str(), flags | O_CLOEXEC, mode));
        if (!opened) opened.errorNumber = errno;
        opened.error = std::strerror(opened.errorNumber);
    } else {
        opened = device.Open(phonePath, flags, mode);
    }
    if (opened.refused) throw IOException(phonePath + ": " + opened.error);
    return opened;
}

// An open folder and the entry's name in it. Delete and Move act on the entry through the folder's
// descriptor, so the folder is not looked up by path again.
struct InFolder {
    DeviceFd folder;
    std::string name;
};

InFolder OpenFolderOf(const std::string& phonePath) {
    const auto& device = Device(phonePath);
    InFolder at;
    if (auto packaged = PackagedFile(device, phonePath)) {
        // O_PATH is enough, since the descriptor only serves as the starting point of the *at
        // calls.
        at.folder = DeviceFd(::open(packaged->parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        at.name = packaged->filename().string();
        if (!at.folder) throw IOException(phonePath + ": " + std::strerror(errno));
        return at;
    }
    OpenedPath folder = device.OpenFolderOf(phonePath, at.name);
    if (!folder) throw IOException(phonePath + ": " + folder.error);
    at.folder = std::move(folder.fd);
    return at;
}

// Follows a link, so a link to a regular file counts; a missing entry gives false.
bool IsRegularFile(const InFolder& at) {
    struct stat status {};
    return ::fstatat(at.folder.get(), at.name.c_str(), &status, 0) == 0 && S_ISREG(status.st_mode);
}

[[noreturn]] void Fail(const std::string& phonePath, int error) { throw IOException(phonePath + ": " + std::strerror(error)); }
}  // namespace

// O_PATH finds the file without needing permission to read it. A folder or a missing file gives
// false, while a refused path or no device throws.
bool File::Exists(const std::string& path) {
    const OpenedPath opened = OpenFile(path, O_PATH);
    struct stat status {};
    return opened && ::fstat(opened.fd.get(), &status) == 0 && S_ISREG(status.st_mode);
}

// A file already gone counts as deleted, but a missing parent folder throws from OpenFolderOf.
void File::Delete(const std::string& path) {
    const InFolder at = OpenFolderOf(path);
    if (::unlinkat(at.folder.get(), at.name.c_str(), 0) == 0) return;
    int error = errno;
    // Linux answers EISDIR when unlinkat meets a folder. The second try removes it only if it is
    // empty; otherwise that call's own error is the one reported.
    if (error == EISDIR && ::unlinkat(at.folder.get(), at.name.c_str(), AT_REMOVEDIR) == 0) return;
    if (error == EISDIR) error = errno;
    if (error != ENOENT) Fail(path, error);
}

void File::Move(const std::string& from, const std::string& to) {
    const InFolder source = OpenFolderOf(from);
    const InFolder target = OpenFolderOf(to);
    if (!IsRegularFile(source)) throw IOException(from + ": no such file");
    struct stat status {};
    // renameat would silently replace an existing target, so a file or folder already there is
    // turned down first.
    if (::fstatat(target.folder.get(), target.name.c_str(), &status, 0) == 0) throw IOException(to + ": the file exists");
    if (::renameat(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str()) != 0) Fail(to, errno);
}

// An empty file gives an empty vector; a missing one throws just as an unreadable one does.
std::vector<unsigned char> File::ReadAllBytes(const std::string& path) {
    const OpenedPath opened = OpenFile(path, O_RDONLY);
    std::vector<unsigned char> bytes;
    if (!opened || !opened.fd.ReadAll(bytes)) throw IOException(path + ": cannot be read");
    return bytes;
}

// Creates a missing file, though not its folder, and empties an existing one before writing. The
// umask narrows 0666.
void File::WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    const OpenedPath opened = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (!opened || !opened.fd.WriteAll(bytes.data(), bytes.size())) throw IOException(path + ": cannot be written");
}

// Tests by trying to take the lock without waiting. A lock gained here is dropped when the
// descriptor closes on return. Only flock holders are noticed, and a missing file throws instead
// of giving false.
bool File::IsLockedByAnother(const std::string& path) {
    const OpenedPath opened = OpenFile(path, O_RDWR);
    if (!opened) {
        // Opening for writing can itself fail because the file is in use, for example ETXTBSY for
        // a running program.
        if (opened.errorNumber == EBUSY || opened.errorNumber == ETXTBSY) return true;
        throw IOException(path + ": " + opened.error);
    }
    return ::flock(opened.fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}
