#pragma once
// Where a session's frames are drawn: the game's window, or an offscreen picture when
// there is no display. Either way the same renderer draws the scene and captures it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/engine.h"
#include "runtime/desktop/frame_renderer.h"
#include "runtime/desktop/offscreen_context.h"
#include "runtime/desktop/sdl_window.h"

namespace app::desktop {

class Display {
public:
    // Nullptr with `error` set when no window (or no GL for it) can be had.
    static std::unique_ptr<Display> OpenWindow(const runtime::desktop::WindowOptions& options,
                                               std::optional<std::filesystem::path> contentDir, std::string& error);
    // Nullptr with `error` set when there is no offscreen GL either.
    static std::unique_ptr<Display> OpenOffscreen(int width, int height, std::optional<std::filesystem::path> contentDir,
                                                  std::string& error);

    // The window, or nullptr offscreen.
    runtime::desktop::SdlWindow* window() { return window_.get(); }
    int width() const;
    int height() const;
    // Draws the scene now (and shows it, in a window).
    void Draw(const runtime::Engine& engine, bool present);
    // Draws the scene as it is now and writes it to a PNG file; an error message if not.
    std::optional<std::string> Screenshot(const runtime::Engine& engine, const std::filesystem::path& file);
    const runtime::desktop::FrameRenderer& renderer() const { return *renderer_; }
    // The share of the frame the world is drawn at (the UI is always at full size).
    void SetSceneScale(float scale) { renderer_->SetSceneScale(scale); }

private:
    Display() = default;
    bool InitRenderer(std::optional<std::filesystem::path> contentDir, std::string& error);
    void MakeCurrent();

    std::unique_ptr<runtime::desktop::SdlWindow> window_;
    std::unique_ptr<runtime::desktop::OffscreenContext> offscreen_;
    std::unique_ptr<runtime::desktop::FrameRenderer> renderer_;
};

// The content folder the engine's scenes come from, if they come from one.
std::optional<std::filesystem::path> ContentDirOf(const runtime::Engine& engine);

}  // namespace app::desktop
