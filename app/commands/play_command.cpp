// `torvel play`: its options on the command line; the window itself is the desktop module
// (app/desktop), loaded only when the command is chosen.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/desktop/play.h"

namespace app {

bool ParseWindowSize(const std::string& text, PlayOptions& options) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0) return false;
    options.width = w;
    options.height = h;
    return true;
}

// Adds the subcommand to `cli`; the returned subcommand was chosen when it is set.
CLI::App* AddPlayCommand(CLI::App& cli, PlayOptions& options, std::string& size) {
    auto* play = cli.add_subcommand("play", "play the game in a window (mouse, keyboard, touch)");
    play->fallthrough();
    play->add_option("--device", options.device, "device root (default: the settings' device_root)");
    play->add_option("--size", size, "window size in pixels, WxH (default 1280x720)")
        ->check([](const std::string& text) {
            PlayOptions probe;
            return ParseWindowSize(text, probe) ? std::string() : std::string("expected WxH, as 1280x720");
        });
    play->add_flag("--fullscreen", options.fullscreen, "fill the screen");
    play->add_option("--script", options.script, "drive the window with a session script; it closes at the end")
        ->check(CLI::ExistingFile);
    play->add_option("--dt", options.scriptFrameTime, "frame time of a script, seconds (default 1/60)")
        ->check(CLI::PositiveNumber);
    play->add_option("--record", options.record, "write the played session down as a session script for torvel run");
    play->add_option("--hash-every", options.hashEvery, "frames between the recording's state hashes (default 30)")
        ->check(CLI::Range(1LL, 1000000LL));
    return play;
}

}  // namespace app
