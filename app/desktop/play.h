#pragma once
// `torvel play`: the game in a window, played with mouse, keyboard or touch, or driven by
// a session script (the window closes when the script ends).
#include <filesystem>
#include <optional>
#include <string>

#include "app/commands/commands.h"

namespace CLI {
class App;
}

namespace app {

struct PlayOptions {
    std::optional<std::filesystem::path> device;
    int width = 1280;  // window pixels
    int height = 720;
    bool fullscreen = false;
    std::optional<std::filesystem::path> script;
    double scriptFrameTime = 1.0 / 60.0;
    // Writes the played session down as a session script (and FILE.state).
    std::optional<std::filesystem::path> record;
    // Frames between the recording's state hashes.
    long long hashEvery = 30;
};

// "WxH" (e.g. 1280x720) into `options`; false when it is not two positive numbers.
bool ParseWindowSize(const std::string& text, PlayOptions& options);

// The process's exit code: 0, 1 (a script's expectation failed) or 2 (no display, no
// desktop module, bad content, a script error).
int PlayCommand(const CommonOptions& common, const PlayOptions& options);

// Adds `play` and its options to the command line (app/commands/play_command.cpp); `size`
// receives --size as written, for ParseWindowSize.
CLI::App* AddPlayCommand(CLI::App& cli, PlayOptions& options, std::string& size);

}  // namespace app
