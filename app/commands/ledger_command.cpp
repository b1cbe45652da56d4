// `torvel ledger`: the history of the secure values of a device root, as a table.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>

#include "app/commands/commands.h"
#include "app/commands/settings_loader.h"
#include "app/script/value_text.h"
#include "runtime/storage/device_fs.h"
#include "runtime/storage/storage.h"

namespace app {

namespace {

// The point the printed lines start from. The zero defaults stand for no limit, since ParseSince
// accepts typed sessions only from 1.
struct Since {
    int session = 0;
    double seconds = 0.0;
};

std::optional<Since> ParseSince(const std::string& text) {
    if (text.empty()) return Since{};
    const auto colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text, so "3" and "3:12.5" share
    // this path.
    auto session = script::ParseInteger(text.substr(0, colon));
    // The upper bound is tested before the cast, so a session too large for an int is refused
    // instead of changing value.
    if (!session || *session < 1 || *session > INT32_MAX) return std::nullopt;
    Since since{static_cast<int>(*session), 0.0};
    if (colon != std::string::npos) {
        auto seconds = script::ParseReal(text.substr(colon + 1));
        if (!seconds || *seconds < 0.0) return std::nullopt;
        since.seconds = *seconds;
    }
    return since;
}

// Orders by session first and time second. From 3:12.5, session 3 at 12.5 and session 4 at 0.0 are
// shown, but session 3 at 12.4 is not.
bool Shown(const LedgerLine& line, const Since& since) {
    return line.session > since.session || (line.session == since.session && line.time >= since.seconds);
}

std::string Row(const LedgerLine& line) {
    // Widened before subtracting, as the difference of two ints may not fit in one: 2147483647 -
    // (-1) is 2147483648.
    const long long change = static_cast<long long>(line.newValue) - line.oldValue;
    const std::string source = line.item.empty() ? line.operation : line.operation + " (" + line.item + ")";
    char text[512];
    // These widths line up with the header LedgerCommand prints, so change both together. snprintf
    // cuts a row longer than 511 characters.
    std::snprintf(text, sizeof text, "%6lld %7d %10.3f %8lld  %-4s %11d %11d %+12lld  %-8s %s", line.id, line.session,
                  line.time, line.frame, line.key.c_str(), line.oldValue, line.newValue, change, line.status.c_str(),
                  source.c_str());
    return text;
}

}  // namespace

int LedgerCommand(const CommonOptions& common, const LedgerOptions& options) {
    // Checked before the settings are loaded and the device root is created, so a mistyped --since
    // leaves the disk untouched.
    auto since = ParseSince(options.since);
    if (!since) {
        std::cerr << "torvel ledger: --since takes SESSION or SESSION:SECONDS (a session from 1, seconds from 0), not \""
                  << options.since << "\"\n";
        return 2;
    }
    auto settings = LoadSettings(common);
    if (!settings) return 2;
    runtime::DeviceFs device(options.device ? *options.device : settings->device_root);
    std::string error;
    if (!device.CreateDirectories(error)) {
        std::cerr << "torvel ledger: device root " << device.Root().string() << ": " << error << '\n';
        return 2;
    }
    auto storage = runtime::Storage::ForDevice(device, *settings);
    std::cout << "    id session       time    frame  key          old         new       change  status   source\n";
    // Refused lines changed nothing, so they are left out of the sums.
    std::map<std::string, long long> sums;
    for (const auto& line : storage->ledger().lines()) {
        // Sums take in lines that --since hides; otherwise they could not be compared with the
        // stored balance.
        if (line.status != "refused") sums[line.key] += static_cast<long long>(line.newValue) - line.oldValue;
        if (Shown(line, *since)) std::cout << Row(line) << '\n';
    }
    // Adds stored keys that have no counted line, with a sum of 0; try_emplace leaves sums already
    // there alone.
    for (const auto& [key, value] : storage->secure().values()) sums.try_emplace(key, 0);
    for (const auto& [key, sum] : sums) {
        std::cout << key << ": " << storage->secure().GetInt(key) << ", the lines add up to " << sum << '\n';
    }
    storage->OnPauseOrQuit();
    return 0;
}

}  // namespace app
