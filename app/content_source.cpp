/*
 * Locates the content folder and opens it: FindContent checks a given folder or has WalkUp search
 * for one, and OpenContent makes the library from the result.
 */
#include "app/content_source.h"

#include <stdexcept>
#include <system_error>

#include "runtime/content/library.h"

namespace app {

namespace fs = std::filesystem;

namespace {
std::optional<fs::path> WalkUp(fs::path from) {
    std::error_code ec;
    for (fs::path at = from; !at.empty(); at = at.parent_path()) {
        if (fs::is_regular_file(at / "content" / "build.json", ec)) return fs::weakly_canonical(at / "content", ec);
        // The root is its own parent, so without this the loop would never end there.
        if (at == at.parent_path()) break;
    }
    return std::nullopt;
}
}  // namespace

std::optional<fs::path> FindContent(const std::optional<fs::path>& given) {
    std::error_code ec;
    if (given) {
        if (!fs::is_regular_file(*given / "build.json", ec)) {
            throw std::runtime_error("content folder " + given->string() + " has no build.json");
        }
        return fs::absolute(*given, ec);
    }
    if (auto found = WalkUp(fs::current_path(ec))) return found;
    // On Linux this link names the running executable, whose folder starts the second search.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return WalkUp(exe.parent_path());
    return std::nullopt;
}

std::shared_ptr<runtime::ContentLibrary> OpenContent(const fs::path& contentDir) {
    return runtime::ContentLibrary::Open(contentDir);
}

}  // namespace app
