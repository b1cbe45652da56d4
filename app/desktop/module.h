#pragma once
// The desktop module: everything that needs SDL, GL or a display (the play window, the
// offscreen screenshots, the renderer, the desktop's sound), built as a shared module
// beside the torvel command (app/desktop/*.cpp with runtime/desktop). The command loads it
// only for `play` and at a session's first screenshot, so headless sessions, `check` and
// the tests never map the window's libraries. The module uses the engine, the game and the
// session code the command itself holds and exports; it has no copy of its own.
#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop/play.h"

namespace app {
class Session;
}

namespace app::desktop {

struct ModuleEntries {
    int (*play)(const CommonOptions& common, const PlayOptions& options);
    std::optional<std::string> (*screenshot)(Session& session, const std::filesystem::path& file);
};

// The module's file name, looked for beside the running executable.
inline constexpr const char* kModuleFile = "torvel_desktop.so";
// The one symbol the command looks up in it.
inline constexpr const char* kModuleEntriesSymbol = "torvel_desktop_entries";

// Loads the module once for the process; nullptr with `error` set when it cannot be loaded.
// (app/desktop_module.cpp, in the command.)
const ModuleEntries* LoadModule(std::string& error);

// Inside the module: PlayCommand and WriteScreenshot, as the entries give them.
int PlayInWindow(const CommonOptions& common, const PlayOptions& options);
std::optional<std::string> TakeScreenshot(Session& session, const std::filesystem::path& file);

}  // namespace app::desktop

extern "C" const app::desktop::ModuleEntries* torvel_desktop_entries();
