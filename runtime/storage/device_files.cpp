// The game's folder calls, answered on the current device.
#include <algorithm>
#include <system_error>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "runtime/storage/device_fs.h"

namespace fs = std::filesystem;
using runtime::DeviceFs;

namespace {
std::optional<fs::path> HostFolder(const std::string& path, const char* operation) {
    const DeviceFs* device = DeviceFs::TryCurrent();
    if (device == nullptr) {
        Debug::LogError(std::string("Directory.") + operation + " \"" + path + "\": no device");
        return std::nullopt;
    }
    auto resolved = device->Resolve(path);
    if (!resolved) {
        Debug::LogError(std::string("Directory.") + operation + " \"" + path + "\": " + resolved.error);
        return std::nullopt;
    }
    return resolved.path;
}
}  // namespace

bool Directory::Exists(const std::string& path) {
    const DeviceFs* device = DeviceFs::TryCurrent();
    auto resolved = device ? device->Resolve(path) : runtime::ResolvedPath{};
    std::error_code ec;
    return resolved && fs::is_directory(*resolved.path, ec);
}

bool Directory::CreateDirectory(const std::string& path) {
    auto host = HostFolder(path, "CreateDirectory");
    if (!host) return false;
    std::error_code ec;
    fs::create_directories(*host, ec);
    if (ec) {
        Debug::LogError("Directory.CreateDirectory \"" + path + "\": " + ec.message());
        return false;
    }
    return true;
}

std::vector<FileEntry> Directory::GetFiles(const std::string& path) {
    std::vector<FileEntry> files;
    auto host = HostFolder(path, "GetFiles");
    auto phone = DeviceFs::AbsolutePhonePath(path);
    if (!host || !phone) return files;
    std::error_code ec;
    fs::directory_iterator it(*host, ec);
    if (ec) {
        Debug::LogError("Directory.GetFiles \"" + path + "\": " + ec.message());
        return files;
    }
    for (const auto& entry : it) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        FileEntry file;
        file.Name = entry.path().filename().string();
        file.FullName = (*phone == "/" ? "" : *phone) + "/" + file.Name;
        const size_t dot = file.Name.rfind('.');
        file.Extension = dot == std::string::npos ? "" : file.Name.substr(dot);
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) { return a.Name < b.Name; });
    return files;
}
