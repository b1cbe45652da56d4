#include "runtime/storage/device_fs.h"

#include <algorithm>
#include <cerrno>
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

const DeviceFs* g_current = nullptr;

}  // namespace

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
    if (phonePath.find('\0') != std::string_view::npos) return {std::nullopt, "path contains a NUL character"};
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
    if (!Normalize(absolute, parts)) return {std::nullopt, Quoted(original) + " climbs above the device root"};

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
    if (realBase.empty()) return {std::nullopt, std::move(error)};
    const fs::path realHost = FollowLinks(host, error);
    if (realHost.empty()) return {std::nullopt, std::move(error)};
    if (!Inside(realHost, realBase)) {
        return {std::nullopt, Quoted(phonePath) + " leads through a link out of " + base.string()};
    }
    return {host, {}};
}

bool DeviceFs::CreateDirectories(std::string& error) const {
    for (const char* phone : {kDataFolder, kSharedPrefsFolder}) {
        // Created through a link, the app's folders (and the record in them) would land
        // outside the root.
        const fs::path folder = root_ / fs::path(phone).relative_path();
        if (auto inside = Within(root_, fs::path(phone).relative_path(), phone); !inside) {
            error = inside.error;
            return false;
        }
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace runtime
