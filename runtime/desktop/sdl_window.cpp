/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into the engine's input
 * events. Open brings up video, then the window, then the context, and hands back an object only
 * when all three succeed. From then on PumpEvents drains SDL's queue and passes what is not a quit
 * to Handle, which appends zero or more events for each. Positions are scaled with the sizes that
 * UpdateSize caches, so those must be refreshed whenever the window changes size. The held left
 * mouse button also plays a finger, with mouseTouch_ and fingers_ recording which touches are
 * down.
 */
#include "runtime/desktop/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

namespace {

// SDL's key names, lower-cased, are the engine's names for the keys the game reads.
std::string KeyName(SDL_Keycode key) {
    static const std::set<std::string> known = {"space", "return", "escape", "backspace", "tab", "left", "right",
                                                "up", "down", "left shift", "right shift", "left ctrl", "right ctrl",
                                                "left alt", "right alt"};
    // SDL's codes for these keys are their ASCII characters, so the code is itself the name:
    // SDLK_a gives "a".
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return std::string(1, static_cast<char>(key));
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Handle sends no KeyDown or KeyUp for an empty name. "Left Shift" becomes "left shift" and
    // passes, while "F1" becomes "f1", is not in the set and comes back empty.
    return known.count(name) ? name : std::string();
}

// The order differs from SDL's, which counts the middle button before the right one. Side buttons
// give -1, which Handle drops.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // Real touches arrive as touch events; SDL's copies of them as mouse events would
    // press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // With no display at all SDL falls back to a driver that shows nothing: the game would
    // play on, unseen, and take no input. One asked for by name (SDL_VIDEODRIVER) is meant.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the driver matches the request and Open goes on; with the
    // variable unset the same driver is an error.
    if ((driver == "offscreen" || driver == "dummy" || driver.empty()) && (asked == nullptr || driver != asked)) {
        error = "no display (SDL found none and fell back to its '" + driver + "' driver, which shows nothing)";
        return nullptr;
    }
    // Made before the window, so that a later failure frees whatever exists by then through the
    // destructor.
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    // These must be set before SDL_CreateWindow, because SDL chooses the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    made->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                     options.height, flags);
    if (!made->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    made->context_ = SDL_GL_CreateContext(made->window_);
    if (!made->context_) {
        error = std::string("no OpenGL 2.1 for the window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL_GL_CreateContext left the new context current, which this call needs. A refusal is no
    // error: the window opens without vsync and vsync_ says so.
    made->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    // The first sizes are read here, so that ToGame has a scale before any size event arrives.
    made->UpdateSize();
    // SDL sends SDL_TEXTINPUT only while text input is on, so TypeText events depend on this.
    SDL_StartTextInput();
    return made;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for. Either may be null when Open gave up
    // half way.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up until the process ends: quitting it unloads the GL
    // driver, whose allocations then show as leaks with no module to name them.
}

void SdlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

// The drawable size is in pixels and the window size in the units of mouse events; ToGame needs
// both for its ratio.
void SdlWindow::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
}

Vector2 SdlWindow::ToGame(float x, float y) const {
    // A 1280x720 window with a 2560x1440 drawable has a scale of 2, so the mouse at (100, 50)
    // becomes (200, 1340). A zero window size falls back to a scale of 1 instead of dividing by
    // zero.
    const float sx = windowWidth_ > 0 ? static_cast<float>(width_) / windowWidth_ : 1.0f;
    const float sy = windowHeight_ > 0 ? static_cast<float>(height_) / windowHeight_ : 1.0f;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

// A finger keeps its id until SDL_FINGERUP erases it. With ids 0 and 1 down, lifting 0 gives the
// next finger 0 again; with only the mouse held, the first finger gets 1.
int SdlWindow::FingerId(long long sdlFinger) {
    if (auto found = fingers_.find(sdlFinger); found != fingers_.end()) return found->second;
    // The lowest id not in use, as a phone numbers its fingers; the held mouse is 0.
    std::set<int> used;
    for (const auto& [finger, id] : fingers_) used.insert(id);
    if (mouseTouch_) used.insert(0);
    int id = 0;
    while (used.count(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

// A quit does not end the loop, so events queued behind it are still delivered. The result covers
// this call alone: the caller has to act on the first false.
bool SdlWindow::PumpEvents(std::vector<InputEvent>& out) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        else Handle(event, out);
    }
    return open;
}

void SdlWindow::Handle(const SDL_Event& event, std::vector<InputEvent>& out) {
    using Kind = InputEvent::Kind;
    // Pointer events carry -1 for the mouse and the finger's id for a touch, which keeps a
    // hovering mouse apart from touch 0.
    auto emit = [&out](Kind kind, int id = 0, Vector2 at = {}, std::string text = {}, float amount = 0.0f) {
        out.push_back(InputEvent{kind, id, at, std::move(text), amount});
    };
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) emit(Kind::PointerLeave, -1);
            // The button may be released over another window, so the held touch is cancelled now.
            // With mouseTouch_ cleared, a late button-up sends MouseUp but no TouchEnd or
            // PointerUp.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseTouch_) {
                mouseTouch_ = false;
                emit(Kind::TouchCancel, 0);
                emit(Kind::PointerCancel, -1);
            }
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 at = ToGame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            emit(Kind::MouseMove, 0, at);
            if (mouseTouch_) emit(Kind::TouchMove, 0, at);
            // Held or not: a hovering mouse enters and leaves widgets.
            emit(Kind::PointerMove, -1, at);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonIndex(event.button.button);
            if (button < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = ToGame(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // The button event below carries no position, so the move ahead of it says where the
            // press or release happened.
            emit(Kind::MouseMove, 0, at);
            emit(down ? Kind::MouseDown : Kind::MouseUp, button);
            // The primary button is also touch 0, so that touch-driven controls (steering
            // pads, camera drags) work with a mouse.
            if (button == 0 && down && !mouseTouch_) {
                mouseTouch_ = true;
                emit(Kind::TouchBegin, 0, at);
                emit(Kind::PointerDown, -1, at);
            } else if (button == 0 && !down && mouseTouch_) {
                mouseTouch_ = false;
                // TouchEnd has no position either; this move brings the touch to its last place
                // first.
                emit(Kind::TouchMove, 0, at);
                emit(Kind::TouchEnd, 0);
                emit(Kind::PointerUp, -1, at);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            emit(Kind::MouseScroll, 0, {}, {}, static_cast<float>(event.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they scale straight to
            // pixels without ToGame. On a 1280x720 drawable (0.25, 0.25) becomes (320, 540), with
            // Y turned upwards.
            const Vector2 at{event.tfinger.x * static_cast<float>(width_), (1.0f - event.tfinger.y) * static_cast<float>(height_)};
            const int id = FingerId(static_cast<long long>(event.tfinger.fingerId));
            if (event.type == SDL_FINGERDOWN) {
                emit(Kind::TouchBegin, id, at);
                emit(Kind::PointerDown, id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                emit(Kind::TouchMove, id, at);
                emit(Kind::PointerMove, id, at);
            } else {
                emit(Kind::TouchMove, id, at);
                emit(Kind::TouchEnd, id);
                emit(Kind::PointerUp, id, at);
                // Frees the id for the next finger, once the events above have used it.
                fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends one KeyDown, not a stream of them. Backspace alone repeats here, so
            // that holding it keeps deleting; repeated characters come as SDL_TEXTINPUT.
            if (event.key.repeat) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) emit(Kind::Backspace);
                break;
            }
            const std::string name = KeyName(event.key.keysym.sym);
            const bool down = event.type == SDL_KEYDOWN;
            if (down && event.key.keysym.sym == SDLK_BACKSPACE) emit(Kind::Backspace);
            // Editing events come in addition to the key events. The keypad's Enter submits but
            // sends no KeyDown, as its name is not in KeyName's set.
            if (down && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) emit(Kind::Submit);
            if (name.empty()) break;
            emit(down ? Kind::KeyDown : Kind::KeyUp, 0, {}, name);
            break;
        }
        case SDL_TEXTINPUT:
            emit(Kind::TypeText, 0, {}, event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace runtime::desktop
