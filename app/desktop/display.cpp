/*
 * Draws a session's frames through one renderer on either of two GL contexts, a window or an
 * offscreen picture. The two open functions create the context, then InitRenderer sets up the
 * renderer on it. From then on each draw makes that context current again, and a screenshot is a
 * draw without presenting, followed by a capture.
 */
#include "app/desktop/display.h"

#include "platform/engine/input.h"
#include "runtime/content/library.h"
#include "runtime/desktop/png_file.h"

namespace app::desktop {

std::unique_ptr<Display> Display::OpenWindow(const runtime::desktop::WindowOptions& options,
                                             std::optional<std::filesystem::path> contentDir, std::string& error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Display> display(new Display());
    display->window_ = runtime::desktop::SdlWindow::Open(options, error);
    // InitRenderer runs only once a window exists, as it needs the context; on failure the
    // half-built display is destroyed on return.
    if (!display->window_ || !display->InitRenderer(std::move(contentDir), error)) return nullptr;
    return display;
}

std::unique_ptr<Display> Display::OpenOffscreen(int width, int height, std::optional<std::filesystem::path> contentDir,
                                                std::string& error) {
    std::unique_ptr<Display> display(new Display());
    display->offscreen_ = runtime::desktop::OffscreenContext::Create(width, height, error);
    if (!display->offscreen_ || !display->InitRenderer(std::move(contentDir), error)) return nullptr;
    return display;
}

bool Display::InitRenderer(std::optional<std::filesystem::path> contentDir, std::string& error) {
    // The context has to be current before Init makes its GL calls.
    MakeCurrent();
    renderer_ = std::make_unique<runtime::desktop::FrameRenderer>(std::move(contentDir));
    return renderer_->Init(error);
}

// Exactly one of window_ and offscreen_ is set in an opened display, so the else branch needs no
// test.
void Display::MakeCurrent() {
    if (window_) window_->MakeCurrent();
    else offscreen_->MakeCurrent();
}

int Display::width() const { return window_ ? window_->width() : offscreen_->width(); }
int Display::height() const { return window_ ? window_->height() : offscreen_->height(); }

void Display::Draw(const runtime::Engine& engine, bool present) {
    // Offscreen, the picture follows the screen size the game sees.
    if (offscreen_) offscreen_->Resize(Screen::width(), Screen::height());
    MakeCurrent();
    renderer_->Draw(engine, width(), height());
    if (present && window_) window_->Present();
}

std::optional<std::string> Display::Screenshot(const runtime::Engine& engine, const std::filesystem::path& file) {
    // Between frames nothing moves, so drawing again gives the frame just shown (a
    // window's back buffer is undefined after it was presented).
    Draw(engine, false);
    return runtime::desktop::WritePng(file, renderer_->Capture(width(), height()));
}

// The cast gives null for a missing source or one of another type, and both come back as nullopt.
std::optional<std::filesystem::path> ContentDirOf(const runtime::Engine& engine) {
    if (auto* library = dynamic_cast<const runtime::ContentLibrary*>(engine.sceneSource())) return library->directory();
    return std::nullopt;
}

}  // namespace app::desktop
