#include "runtime/storage/device_fs.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <system_error>
#include <vector>

namespace runtime {
namespace fs = std::filesystem;

namespace {

// Folds "." and ".." of an absolute phone path; false when ".." climbs above "/".
bool Normalize(std::string_view path, std::vector<std::string>& parts) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    return true;
}

bool StartsWith(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    if (parts.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (parts[i] != prefix[i]) return false;
    }
    return true;
}

// Built by appending: GCC 12 at -O2 warns falsely (-Wrestrict) on "x" + std::string.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> parts;
    Normalize(path, parts);
    return parts;
}

// True when `inner` is `outer` or lies under it (both lexically normal).
bool Inside(const fs::path& inner, const fs::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // A trailing separator of `outer` shows up as an empty last element.
    return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}

// Where the kernel would land on `host`, following every link on the way, dangling ones
// included: opening or creating through a link whose target is missing makes the target.
// Past the first missing component nothing can be a link, so the rest is folded lexically.
// Empty with `error` set when a link loops or a component cannot be inspected.
fs::path FollowLinks(const fs::path& host, std::string& error) {
    constexpr int kMaxLinks = 40;  // as the kernel's ELOOP limit
    std::deque<fs::path> todo(host.begin(), host.end());
    fs::path current = host.root_path();
    if (!todo.empty() && todo.front() == current) todo.pop_front();
    bool missing = false;
    int links = 0;
    while (!todo.empty()) {
        const fs::path part = todo.front();
        todo.pop_front();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current.parent_path();
            continue;
        }
        fs::path next = current / part;
        if (!missing) {
            std::error_code ec;
            const fs::file_status status = fs::symlink_status(next, ec);
            if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
                error = "cannot inspect " + next.string() + ": " + ec.message();
                return {};
            }
            if (status.type() == fs::file_type::symlink) {
                if (++links > kMaxLinks) {
                    error = next.string() + " goes through too many links";
                    return {};
                }
                const fs::path target = fs::read_symlink(next, ec);
                if (ec) {
                    error = "cannot read the link " + next.string() + ": " + ec.message();
                    return {};
                }
                todo.insert(todo.begin(), target.begin(), target.end());
                if (target.is_absolute()) {
                    todo.pop_front();
                    current = target.root_path();
                }
                continue;
            }
            missing = !fs::exists(status);
        }
        current = std::move(next);
    }
    return current;
}

// openat2 refuses, in the kernel, any step that climbs out of `folder` (a link that leads
// out, or ".."), and every /proc-style magic link. Kernels before 5.6 (or a sandbox that
// filters the call) lack it; there the path is walked one name at a time and no link is
// followed at all: the check has just resolved them away, so one found now was put there
// since. A fd, or -errno; -ELOOP and -EXDEV mean a link on the way.
std::atomic<bool> noOpenat2{false};

int OpenBeneath(int folder, const fs::path& inside, int flags, mode_t mode) {
    flags |= O_CLOEXEC;
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    if (!noOpenat2.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags);
        how.mode = creates ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, folder, inside.empty() ? "." : inside.c_str(), &how, sizeof how);
        if (fd >= 0) return static_cast<int>(fd);
        if (errno != ENOSYS && errno != EPERM) return -errno;
        noOpenat2.store(true, std::memory_order_relaxed);
    }
    std::vector<fs::path> names(inside.begin(), inside.end());
    if (names.empty()) names.emplace_back(".");
    DeviceFd at(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!at) return -errno;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "..") return -EXDEV;
        const bool last = i + 1 == names.size();
        DeviceFd next(last ? ::openat(at.get(), names[i].c_str(), flags | O_NOFOLLOW, creates ? mode : 0)
                           : ::openat(at.get(), names[i].c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next) return -errno;
        // With O_PATH, O_NOFOLLOW opens a link itself instead of failing on it.
        struct stat status {};
        if (::fstat(next.get(), &status) != 0) return -errno;
        if (S_ISLNK(status.st_mode)) return -ELOOP;
        if (!last && !S_ISDIR(status.st_mode)) return -ENOTDIR;
        at = std::move(next);
    }
    return at.release();
}

ResolvedPath Refused(std::string why) {
    ResolvedPath refused;
    refused.error = std::move(why);
    return refused;
}

const DeviceFs* g_current = nullptr;

}  // namespace

void DeviceFs::WalkNamesOneByOne(bool walk) { noOpenat2 = walk; }

DeviceFd& DeviceFd::operator=(DeviceFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DeviceFd::~DeviceFd() {
    if (fd_ >= 0) ::close(fd_);
}

bool DeviceFd::ReadAll(std::vector<unsigned char>& bytes) const {
    // Read at the file's size in one piece (a growing buffer would cost twice the file);
    // one byte more sees the end without growing.
    struct stat status {};
    const bool sized = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    size_t used = bytes.size();
    bytes.resize(used + (sized ? static_cast<size_t>(status.st_size) : 0) + 1);
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd_, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            bytes.resize(used);
            return got == 0;
        }
        used += static_cast<size_t>(got);
    }
}

bool DeviceFd::WriteAll(const unsigned char* bytes, size_t size) const {
    while (size > 0) {
        const ssize_t put = ::write(fd_, bytes, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

const DeviceFs* DeviceFs::TryCurrent() { return g_current; }
void DeviceFs::SetCurrent(const DeviceFs* device) { g_current = device; }

std::optional<std::string> DeviceFs::AbsolutePhonePath(std::string_view phonePath) {
    if (phonePath.substr(0, 7) == "file://") phonePath.remove_prefix(7);
    std::string absolute = (!phonePath.empty() && phonePath.front() == '/')
                               ? std::string(phonePath)
                               : std::string(kDataFolder) + "/" + std::string(phonePath);
    std::vector<std::string> parts;
    if (!Normalize(absolute, parts)) return std::nullopt;
    std::string out;
    for (const auto& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

DeviceFs::DeviceFs(fs::path root) : root_(fs::absolute(std::move(root)).lexically_normal()) {}

void DeviceFs::MapMusicFolder(fs::path hostFolder) { music_ = fs::absolute(std::move(hostFolder)).lexically_normal(); }

fs::path DeviceFs::DataFolder() const { return root_ / fs::path(kDataFolder).relative_path(); }

fs::path DeviceFs::SharedPrefsFolder() const { return root_ / fs::path(kSharedPrefsFolder).relative_path(); }

ResolvedPath DeviceFs::Resolve(std::string_view phonePath) const {
    const std::string original(phonePath);
    if (phonePath.find('\0') != std::string_view::npos) return Refused("path contains a NUL character");
    if (phonePath.substr(0, 7) == "file://") phonePath.remove_prefix(7);

    std::string fromHost;
    if (!phonePath.empty() && phonePath.front() == '/') {
        fs::path host = fs::path(phonePath).lexically_normal();
        if (Inside(host, root_)) {
            // Back to the phone path it stands for, so mapped folders still apply.
            fromHost = (fs::path("/") / host.lexically_relative(root_)).string();
            phonePath = fromHost;
        }
    }
    std::string absolute = (!phonePath.empty() && phonePath.front() == '/')
                               ? std::string(phonePath)
                               : std::string(kDataFolder) + "/" + std::string(phonePath);
    std::vector<std::string> parts;
    if (!Normalize(absolute, parts)) return Refused(Quoted(original) + " climbs above the device root");

    fs::path base = root_;
    size_t skip = 0;
    if (music_) {
        std::vector<std::string> musicParts = Split(kMusicFolder);
        if (StartsWith(parts, musicParts)) {
            base = *music_;
            skip = musicParts.size();
        }
    }
    fs::path rest;
    for (size_t i = skip; i < parts.size(); ++i) rest /= parts[i];
    return Within(base, rest, original);
}

ResolvedPath DeviceFs::Within(const fs::path& base, const fs::path& rest, std::string_view phonePath) const {
    fs::path host = rest.empty() ? base : (base / rest).lexically_normal();
    // Lexically the path is inside; a symbolic link on the way may still lead out.
    std::string error;
    const fs::path realBase = FollowLinks(base, error);
    if (realBase.empty()) return Refused(std::move(error));
    const fs::path realHost = FollowLinks(host, error);
    if (realHost.empty()) return Refused(std::move(error));
    std::string linkOut = Quoted(phonePath) + " leads through a link out of " + base.string();
    if (!Inside(realHost, realBase)) return Refused(std::move(linkOut));
    return {host, {}, realBase, realHost.lexically_relative(realBase), std::move(linkOut)};
}

OpenedPath DeviceFs::Open(std::string_view phonePath, int flags, mode_t mode) const {
    return Open(Resolve(phonePath), flags, mode);
}

OpenedPath DeviceFs::Open(const ResolvedPath& resolved, int flags, mode_t mode) {
    OpenedPath out;
    if (!resolved) {
        out.refused = true;
        out.error = resolved.error;
        return out;
    }
    const DeviceFd base(::open(resolved.realBase.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!base) {
        out.errorNumber = errno;
        out.error = "cannot open " + resolved.realBase.string() + ": " + std::strerror(out.errorNumber);
        return out;
    }
    const int fd = OpenBeneath(base.get(), resolved.inside, flags, mode);
    if (fd >= 0) {
        out.fd = DeviceFd(fd);
        return out;
    }
    out.errorNumber = -fd;
    out.refused = fd == -ELOOP || fd == -EXDEV;
    out.error = out.refused ? resolved.linkOut : std::strerror(-fd);
    return out;
}

OpenedPath DeviceFs::OpenFolderOf(std::string_view phonePath, std::string& name) const {
    const ResolvedPath whole = Resolve(phonePath);
    OpenedPath out;
    out.refused = true;
    if (!whole) {
        out.error = whole.error;
        return out;
    }
    if (whole.inside == ".") {
        out.error = Quoted(phonePath) + " is a device folder itself";
        return out;
    }
    name = whole.path->filename().string();
    return Open(Resolve(std::string(phonePath) + "/.."), O_PATH | O_DIRECTORY);
}

bool DeviceFs::MakeFolders(std::string_view phonePath, std::string& error) const {
    const ResolvedPath resolved = Resolve(phonePath);
    if (!resolved) {
        error = resolved.error;
        return false;
    }
    return MakeFolders(resolved, error);
}

bool DeviceFs::MakeFolders(const ResolvedPath& resolved, std::string& error) {
    // The root (or the mapped folder) is the session's own, made by its name.
    std::error_code ec;
    fs::create_directories(resolved.realBase, ec);
    if (ec) {
        error = "cannot create " + resolved.realBase.string() + ": " + ec.message();
        return false;
    }
    OpenedPath base = Open(ResolvedPath{resolved.path, {}, resolved.realBase, {}, resolved.linkOut}, O_PATH | O_DIRECTORY);
    if (!base) {
        error = base.error;
        return false;
    }
    DeviceFd at = std::move(base.fd);
    fs::path made = resolved.realBase;
    for (const auto& name : resolved.inside) {
        if (name == ".") continue;
        made /= name;
        int next = ::mkdirat(at.get(), name.c_str(), 0777) == 0 || errno == EEXIST ? 0 : -errno;
        if (next == 0) next = OpenBeneath(at.get(), name, O_PATH | O_DIRECTORY, 0);
        if (next == -ELOOP || next == -EXDEV) {
            error = resolved.linkOut;
            return false;
        }
        if (next < 0) {
            error = "cannot create " + made.string() + ": " + std::strerror(-next);
            return false;
        }
        at = DeviceFd(next);
    }
    return true;
}

bool DeviceFs::CreateDirectories(std::string& error) const {
    for (const char* phone : {kDataFolder, kSharedPrefsFolder}) {
        // Created through a link, the app's folders (and the record in them) would land
        // outside the root.
        const ResolvedPath inside = Within(root_, fs::path(phone).relative_path(), phone);
        if (!inside) {
            error = inside.error;
            return false;
        }
        if (!MakeFolders(inside, error)) return false;
    }
    return true;
}

}  // namespace runtime
