/*
 * Writes a session's current picture to a file, choosing between two sources. AttachDisplay keeps
 * a table from session to display, and TakeScreenshot draws with the attached one if it finds it,
 * otherwise with an offscreen display kept for later calls. The table holds plain pointers and
 * owns nothing, so a display must be detached, by passing null, before it or its session is
 * destroyed.
 */
#include "app/desktop/screenshot.h"

#include <map>
#include <memory>

#include "app/desktop/display.h"
#include "app/desktop/module.h"
#include "app/session.h"
#include "platform/engine/input.h"

namespace app::desktop {

namespace {
std::map<const Session*, Display*>& Attached() {
    static std::map<const Session*, Display*> attached;
    return attached;
}
}  // namespace

void AttachDisplay(Session& session, Display* display) {
    if (display) Attached()[&session] = display;
    else Attached().erase(&session);
}

std::optional<std::string> TakeScreenshot(Session& session, const std::filesystem::path& file) {
    if (auto found = Attached().find(&session); found != Attached().end()) {
        return found->second->Screenshot(session.engine(), file);
    }
    // One offscreen display for the process, made at the first headless screenshot.
    static std::unique_ptr<Display> offscreen;
    static std::optional<std::filesystem::path> offscreenContent;
    const auto content = ContentDirOf(session.engine());
    // Reopened when the content directory changes, and tried again on the next call after a failed
    // open, since `offscreen` is then still null.
    if (!offscreen || offscreenContent != content) {
        std::string error;
        offscreen.reset();
        offscreen = Display::OpenOffscreen(Screen::width(), Screen::height(), content, error);
        offscreenContent = content;
        if (!offscreen) return "no offscreen rendering: " + error;
    }
    // What the player's window would show, world scaled as it would be.
    offscreen->SetSceneScale(session.renderScale());
    return offscreen->Screenshot(session.engine(), file);
}

}  // namespace app::desktop
