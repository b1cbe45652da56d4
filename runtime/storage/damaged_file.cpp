/*
 * Renames a damaged database and its SQLite companions to one free, timestamped name, so that they
 * still belong together and a fresh database can take the old path.
 */
#include "runtime/storage/damaged_file.h"

#include <ctime>
#include <system_error>

namespace runtime {
namespace fs = std::filesystem;

namespace {

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool NameTaken(const fs::path& base) {
    std::error_code ec;
    // The companion names must be free too: a rename replaces an existing file, and a stray log
    // would be paired with the moved database.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(fs::path(base.string() + suffix), ec) || ec) return true;
    }
    return false;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const std::string stem = file.string() + ".damaged-" + LocalTimestamp();
    fs::path target = stem;
    for (int n = 1; NameTaken(target); ++n) target = stem + "-" + std::to_string(n);

    std::error_code ec;
    // The main file goes first, so a failure here returns with the companions still beside it.
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " to " + target.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, target.string() + suffix, ec);
        // A companion left behind would be applied to the fresh database: remove it.
        if (ec) fs::remove(companion, ec);
    }
    return target;
}

}  // namespace runtime
