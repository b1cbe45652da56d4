#pragma once
// Screen capture for session scripts: in a window the window's frame, headless a frame
// drawn offscreen at the game's screen size, with no display needed.
#include <filesystem>
#include <optional>
#include <string>

namespace app {
class Session;
}

namespace app::desktop {

class Display;

// The scene of `session` as it looks now, full resolution, to a PNG file; an error
// message when there is no GL at all (or no desktop module) or the file cannot be written.
// The first call loads the desktop module (app/desktop/module.h).
std::optional<std::string> WriteScreenshot(Session& session, const std::filesystem::path& file);

// In the desktop module. While attached, screenshots of `session` come from `display` (the play window).
void AttachDisplay(Session& session, Display* display);

}  // namespace app::desktop
