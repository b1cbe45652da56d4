#pragma once
// The subcommands of `torvel`. Each returns the process's exit code: 0 ok, 1 a failed
// expectation or content errors (or a missing prefs key), 2 bad usage or a script error.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Options every subcommand takes.
struct CommonOptions {
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> settings;
};

struct RunOptions {
    std::filesystem::path script;
    std::optional<std::filesystem::path> device;
    std::uint32_t seed = 1;
    double frameTime = 1.0 / 60.0;
    // Frames between printed state hashes (0: none).
    long long hashEvery = 0;
};

struct PrefsOptions {
    std::string action;  // list, get, set, delete
    std::string key;
    std::string value;
    std::string type;  // int, float, string (set)
    bool secure = false;
    std::optional<std::filesystem::path> device;
};

struct LedgerOptions {
    std::optional<std::filesystem::path> device;
    // "SESSION" or "SESSION:SECONDS": lines from then on; empty for all.
    std::string since;
};

int RunCommand(const CommonOptions& common, const RunOptions& options);
int PrefsCommand(const CommonOptions& common, const PrefsOptions& options);
int CheckCommand(const CommonOptions& common);
int LedgerCommand(const CommonOptions& common, const LedgerOptions& options);

}  // namespace app
