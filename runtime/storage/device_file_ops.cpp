// The game's single-file calls, answered on the current device. Packaged files are read
// where the app keeps them, and only inside that folder.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/files.h"
#include "runtime/storage/device_fs.h"

namespace {
namespace fs = std::filesystem;

fs::path HostPath(const std::string& phonePath) {
    const auto* device = runtime::DeviceFs::TryCurrent();
    if (device == nullptr) throw IOException("no device for " + phonePath);
    const auto& assets = device->AssetsFolder();
    if (!assets.empty() && phonePath.rfind(assets.string() + "/", 0) == 0) {
        const auto inside = fs::path(phonePath.substr(assets.string().size() + 1)).lexically_normal();
        if (inside.empty() || *inside.begin() == "..") throw IOException(phonePath + ": outside the packaged files");
        return assets / inside;
    }
    auto resolved = device->Resolve(phonePath);
    if (!resolved) throw IOException(phonePath + ": " + resolved.error);
    return *resolved.path;
}

[[noreturn]] void Fail(const std::string& phonePath, const std::error_code& error) {
    throw IOException(phonePath + ": " + error.message());
}
}  // namespace

bool File::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(HostPath(path), error);
}

void File::Delete(const std::string& path) {
    std::error_code error;
    fs::remove(HostPath(path), error);
    if (error) Fail(path, error);
}

void File::Move(const std::string& from, const std::string& to) {
    const auto source = HostPath(from);
    const auto target = HostPath(to);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) throw IOException(from + ": no such file");
    if (fs::exists(target, error)) throw IOException(to + ": the file exists");
    fs::rename(source, target, error);
    if (error) Fail(to, error);
}

std::vector<unsigned char> File::ReadAllBytes(const std::string& path) {
    std::ifstream in(HostPath(path), std::ios::binary);
    if (!in) throw IOException(path + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void File::WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(HostPath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw IOException(path + ": cannot be written");
}

bool File::IsLockedByAnother(const std::string& path) {
    const int fd = ::open(HostPath(path).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EBUSY || error == ETXTBSY) return true;
        throw IOException(path + ": " + std::strerror(error));
    }
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

