#pragma once
// The game's window: SDL2 with a GL 2.1 context (vsync when the driver offers it), and
// the translation of its mouse, touch and keyboard events into input events for the
// engine's input and the UI's pointer router.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/input_event.h"

struct SDL_Window;
union SDL_Event;

namespace runtime::desktop {

struct WindowOptions {
    int width = 1280;   // pixels
    int height = 720;
    bool fullscreen = false;
    std::string title = "Torvel";
};

class SdlWindow {
public:
    // Nullptr with `error` set when there is no display or no GL for it.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Appends what every pending event means for the game, in order. False once the
    // player has closed the window.
    bool PumpEvents(std::vector<InputEvent>& out);
    void MakeCurrent();
    void Present();
    // The drawable size in pixels (larger than the window's on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    bool vsync() const { return vsync_; }

private:
    SdlWindow() = default;
    void Handle(const SDL_Event& event, std::vector<InputEvent>& out);
    void UpdateSize();
    // Window coordinates (origin top-left) to game pixels (origin bottom-left).
    Vector2 ToGame(float x, float y) const;
    int FingerId(long long sdlFinger);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool vsync_ = false;
    bool mouseTouch_ = false;            // the left button is down: touch 0
    std::map<long long, int> fingers_;   // SDL finger -> game finger id
};

}  // namespace runtime::desktop
