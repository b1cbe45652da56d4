#pragma once
// The input the game reads, fed by the headless runner or the desktop window. Events
// arrive at any time and take effect together at the start of the next frame's input
// phase (BeginFrame), so a frame never sees half of a gesture.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/input.h"

namespace runtime {

class InputState {
public:
    // The newest live InputState is the one Input's static functions read.
    InputState();
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;
    static InputState* TryCurrent();

    // ---- feed (pixels, origin bottom-left)
    void BeginTouch(int fingerId, float x, float y);
    void MoveTouch(int fingerId, float x, float y);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    void MouseButton(int button, bool down);
    void MouseMove(float x, float y);
    void MouseScroll(float notches);
    // Holds a named axis at `value` (GetAxis and GetAxisRaw) until ClearAxis: the
    // runner's driving input.
    void SetAxis(const std::string& name, float value);
    void ClearAxis(const std::string& name);
    // Touch 0 also drives the primary mouse button and position (on by default, as on
    // a phone).
    bool simulateMouseWithTouches = true;

    // Phase 3 of the frame. `deltaTime` (unscaled seconds) eases the keyboard axes.
    void BeginFrame(float deltaTime);

    // ---- this frame's state
    const std::vector<Touch>& touches() const { return touches_; }
    bool Key(const std::string& name) const { return held_.count(name) > 0; }
    bool KeyPressed(const std::string& name) const { return pressed_.count(name) > 0; }
    bool KeyReleased(const std::string& name) const { return released_.count(name) > 0; }
    bool AnyKey() const { return !held_.empty(); }
    bool AnyKeyPressed() const { return !pressed_.empty(); }
    bool Button(int button) const;
    bool ButtonPressed(int button) const;
    bool ButtonReleased(int button) const;
    Vector2 mousePosition() const { return mouse_; }
    Vector2 scrollDelta() const { return {0.0f, scroll_}; }
    // nullopt for a name that is not an axis.
    std::optional<float> Axis(const std::string& name, bool raw) const;

private:
    enum class Kind { TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp, ButtonDown, ButtonUp, MouseMove, Scroll };
    struct Pending {
        Kind kind;
        int id = 0;  // finger or button
        std::string key;
        Vector2 at;
        float amount = 0.0f;
    };
    // Applies one event; false when it must wait for the next frame (a release of
    // something pressed in this frame, so the press is seen for a whole frame).
    bool Apply(const Pending& event, std::set<int>& begunNow, std::set<std::string>& keysNow, std::set<int>& buttonsNow);
    Touch* FindTouch(int fingerId);
    void SimulateMouse();
    void EaseKeyboardAxes(float deltaTime);
    float RawKeyboard(const std::string& name) const;

    InputState* previous_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    std::set<std::string> held_, pressed_, released_;
    bool realButtons_[3] = {false, false, false};
    bool buttonsPressed_[3] = {false, false, false};
    bool buttonsReleased_[3] = {false, false, false};
    bool simulatedButton_ = false, simulatedPressed_ = false, simulatedReleased_ = false;
    Vector2 realMouse_;
    Vector2 mouse_;
    Vector2 lastMouse_;
    Vector2 mouseDelta_;
    float scroll_ = 0.0f;
    std::map<std::string, float> eased_;  // "Horizontal", "Vertical"
    std::map<std::string, float> overrides_;
};

// The screen size Screen::width()/height() report (the desktop window's, or a runner's).
void SetScreenSize(int width, int height);

}  // namespace runtime
