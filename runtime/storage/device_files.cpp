// The game's folder calls, answered on the current device, opened through it (never by
// the host path).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "runtime/storage/device_fs.h"

using runtime::DeviceFs;

namespace {
// Logs the failed operation and returns null, so the folder calls answer false or an empty list
// where the File calls would throw.
const DeviceFs* Device(const std::string& path, const char* operation) {
    const DeviceFs* device = DeviceFs::TryCurrent();
    if (device == nullptr) Debug::LogError(std::string("Directory.") + operation + " \"" + path + "\": no device");
    return device;
}

void Refused(const std::string& path, const char* operation, const std::string& error) {
    Debug::LogError(std::string("Directory.") + operation + " \"" + path + "\": " + error);
}
}  // namespace

// Stays quiet where the others log: no device, a refused path and a missing folder all give false.
bool Directory::Exists(const std::string& path) {
    const DeviceFs* device = DeviceFs::TryCurrent();
    return device && device->Open(path, O_PATH | O_DIRECTORY);
}

// Makes missing parents as well, and a folder that already exists counts as success.
bool Directory::CreateDirectory(const std::string& path) {
    const DeviceFs* device = Device(path, "CreateDirectory");
    if (device == nullptr) return false;
    std::string error;
    if (device->MakeFolders(path, error)) return true;
    Refused(path, "CreateDirectory", error);
    return false;
}

std::vector<FileEntry> Directory::GetFiles(const std::string& path) {
    std::vector<FileEntry> files;
    const DeviceFs* device = Device(path, "GetFiles");
    auto phone = DeviceFs::AbsolutePhonePath(path);
    if (device == nullptr || !phone) return files;
    runtime::OpenedPath opened = device->Open(path, O_RDONLY | O_DIRECTORY);
    if (!opened) {
        Refused(path, "GetFiles", opened.error);
        return files;
    }
    // fdopendir takes over the descriptor only on success, so until then opened.fd must keep it
    // and close it on the error return.
    DIR* folder = ::fdopendir(opened.fd.get());
    if (folder == nullptr) {
        Refused(path, "GetFiles", std::strerror(errno));
        return files;
    }
    opened.fd.release();  // the listing owns it now
    while (const dirent* entry = ::readdir(folder)) {
        struct stat status {};
        // Leaves out folders, "." and ".." among them, as well as dangling links; a link to a
        // regular file is listed.
        if (::fstatat(::dirfd(folder), entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode)) continue;
        FileEntry file;
        file.Name = entry->d_name;
        // The root is special only to avoid a double slash: "/" gives "/a.txt", "/music" gives
        // "/music/a.txt".
        file.FullName = (*phone == "/" ? "" : *phone) + "/" + file.Name;
        const size_t dot = file.Name.rfind('.');
        // Keeps the dot and takes the last part only: "a.tar.gz" gives ".gz".
        file.Extension = dot == std::string::npos ? "" : file.Name.substr(dot);
        files.push_back(std::move(file));
    }
    ::closedir(folder);
    // readdir promises no order; sorting by bytes makes the result repeatable, with "B" before
    // "a".
    std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) { return a.Name < b.Name; });
    return files;
}
