/*
 * Queues input events and turns them into one steady picture per frame. Most feed methods only
 * append to pending_; BeginFrame clears the last frame's presses and releases, applies the queue
 * in order, puts back what must wait, then derives the pointer and finally the eased axes. The
 * queries read that result until the next BeginFrame. Live instances are linked through previous_,
 * with the newest as the current one.
 */
#include "runtime/input/input_state.h"

#include <algorithm>
#include <utility>

namespace runtime {

namespace {
InputState* g_current = nullptr;

// Keyboard axes move toward the keys' target at this many units a second and fall back
// to rest as fast; pressing the opposite way snaps through zero first.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
// Mouse axes: pixels of pointer movement this frame to axis units.
constexpr float kMouseAxisScale = 0.1f;

bool Ended(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }
}  // namespace

// The initialiser saves the old current state before the body replaces it.
InputState::InputState() : previous_(g_current) { g_current = this; }

InputState::~InputState() {
    // Hands back to the state this one replaced, so lifetimes must nest: the newest is destroyed
    // first.
    if (g_current == this) g_current = previous_;
}

InputState* InputState::TryCurrent() { return g_current; }

void InputState::BeginTouch(int fingerId, float x, float y) { pending_.push_back({Kind::TouchBegin, fingerId, {}, {x, y}}); }
void InputState::MoveTouch(int fingerId, float x, float y) { pending_.push_back({Kind::TouchMove, fingerId, {}, {x, y}}); }
void InputState::EndTouch(int fingerId) { pending_.push_back({Kind::TouchEnd, fingerId, {}, {}}); }
void InputState::CancelTouch(int fingerId) { pending_.push_back({Kind::TouchCancel, fingerId, {}, {}}); }
void InputState::KeyDown(const std::string& name) { pending_.push_back({Kind::KeyDown, 0, name, {}}); }
void InputState::KeyUp(const std::string& name) { pending_.push_back({Kind::KeyUp, 0, name, {}}); }
void InputState::MouseButton(int button, bool down) {
    // The number later indexes arrays of three, so others are dropped here.
    if (button < 0 || button > 2) return;
    pending_.push_back({down ? Kind::ButtonDown : Kind::ButtonUp, button, {}, {}});
}
void InputState::MouseMove(float x, float y) { pending_.push_back({Kind::MouseMove, 0, {}, {x, y}}); }
void InputState::MouseScroll(float notches) { pending_.push_back({Kind::Scroll, 0, {}, {}, notches}); }
// Bypasses the queue: an override holds from this call on, even in the middle of a frame.
void InputState::SetAxis(const std::string& name, float value) { overrides_[name] = value; }
void InputState::ClearAxis(const std::string& name) { overrides_.erase(name); }

// The pointer leads into touches_ and must not be kept across an insertion or removal.
Touch* InputState::FindTouch(int fingerId) {
    for (auto& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

void InputState::BeginFrame(float deltaTime) {
    // An Ended or Canceled touch is seen for one frame, then it is gone.
    std::erase_if(touches_, Ended);
    // Surviving touches start the frame at rest; a move applied below turns them to Moved.
    // deltaTime grows until a move that changes the position resets it.
    for (auto& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
        touch.deltaTime += deltaTime;
    }
    // Only presses and releases are cleared. What is held lasts until its release is applied.
    pressed_.clear();
    released_.clear();
    std::fill(std::begin(buttonsPressed_), std::end(buttonsPressed_), false);
    std::fill(std::begin(buttonsReleased_), std::end(buttonsReleased_), false);
    scroll_ = 0.0f;

    // Events keep their order per finger, key and button: once one waits, the later
    // ones for the same thing wait behind it.
    std::set<int> begunNow, buttonsNow, waitingTouches, waitingButtons;
    std::set<std::string> keysNow, waitingKeys;
    std::vector<Pending> later;
    // A quick tap with a second landing of the same finger takes three frames: the first begin
    // applies and its end waits, with the second begin behind it. Next frame the end applies, but
    // the begin waits again because the ended touch is still listed. The third frame removes that
    // touch and starts the new one.
    for (const auto& event : std::exchange(pending_, {})) {
        const bool isTouch = event.kind == Kind::TouchBegin || event.kind == Kind::TouchMove ||
                             event.kind == Kind::TouchEnd || event.kind == Kind::TouchCancel;
        const bool isKey = event.kind == Kind::KeyDown || event.kind == Kind::KeyUp;
        const bool isButton = event.kind == Kind::ButtonDown || event.kind == Kind::ButtonUp;
        // Fingers and buttons both use id, so each has its own set: finger 0 waiting must not hold
        // up button 0. Mouse moves and scrolling do not wait.
        const bool waiting = (isTouch && waitingTouches.count(event.id)) ||
                             (isKey && waitingKeys.count(event.key)) || (isButton && waitingButtons.count(event.id));
        if (waiting || !Apply(event, begunNow, keysNow, buttonsNow)) {
            later.push_back(event);
            if (isTouch) waitingTouches.insert(event.id);
            if (isKey) waitingKeys.insert(event.key);
            if (isButton) waitingButtons.insert(event.id);
        }
    }
    // Kept in arrival order, so events fed before the next frame line up behind these.
    pending_ = std::move(later);

    // Runs after the events, since it needs the final touches and buttons, and before the movement
    // is measured.
    SimulateMouse();
    // A finger landing puts the pointer where it lands: that is no movement of the pointer.
    if (simulatedPressed_) lastMouse_ = mouse_;
    mouseDelta_ = mouse_ - lastMouse_;
    lastMouse_ = mouse_;
    EaseKeyboardAxes(deltaTime);
}

// True also covers events that are dropped because they change nothing. The three sets record what
// has already changed in this frame.
bool InputState::Apply(const Pending& event, std::set<int>& begunNow, std::set<std::string>& keysNow,
                       std::set<int>& buttonsNow) {
    switch (event.kind) {
        case Kind::TouchBegin: {
            Touch* touch = FindTouch(event.id);
            // The same finger id landed again while its ended touch is still shown: wait until
            // BeginFrame removes it.
            if (touch != nullptr && Ended(*touch)) return false;
            // A begin for a finger already down counts as a move, so an id is never listed twice.
            if (touch != nullptr) return Apply({Kind::TouchMove, event.id, {}, event.at}, begunNow, keysNow, buttonsNow);
            // Added at the end, so the front stays the oldest touch, the one SimulateMouse
            // follows.
            touches_.push_back(Touch{event.id, event.at, Vector2::zero(), 0.0f, 1, TouchPhase::Began});
            begunNow.insert(event.id);
            return true;
        }
        case Kind::TouchMove: {
            Touch* touch = FindTouch(event.id);
            if (touch == nullptr) return true;
            if (Ended(*touch)) return false;
            const Vector2 step = event.at - touch->position;
            if (step == Vector2::zero()) return true;
            // Several moves in one frame add up: from (100, 100) to (103, 100) and on to (105,
            // 104) gives a delta of (5, 4).
            touch->deltaPosition += step;
            touch->position = event.at;
            touch->deltaTime = 0.0f;
            // A finger that lands and moves in one frame stays Began, or its landing would be
            // missed.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            return true;
        }
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            Touch* touch = FindTouch(event.id);
            if (touch == nullptr || Ended(*touch)) return true;
            if (begunNow.count(event.id)) return false;
            touch->phase = event.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case Kind::KeyDown:
            if (held_.count(event.key)) return true;  // auto-repeat
            // The key was released earlier in this frame. Its new press waits, so the release is
            // seen for a whole frame.
            if (keysNow.count(event.key)) return false;
            held_.insert(event.key);
            pressed_.insert(event.key);
            keysNow.insert(event.key);
            return true;
        case Kind::KeyUp:
            if (!held_.count(event.key)) return true;
            if (keysNow.count(event.key)) return false;
            held_.erase(event.key);
            released_.insert(event.key);
            keysNow.insert(event.key);
            return true;
        case Kind::ButtonDown:
        case Kind::ButtonUp: {
            const bool down = event.kind == Kind::ButtonDown;
            // Already in that state, so a repeated event makes no second press or release.
            if (realButtons_[event.id] == down) return true;
            if (buttonsNow.count(event.id)) return false;
            realButtons_[event.id] = down;
            (down ? buttonsPressed_ : buttonsReleased_)[event.id] = true;
            buttonsNow.insert(event.id);
            return true;
        }
        // The last position of the frame wins, while scroll notches add up.
        case Kind::MouseMove: realMouse_ = event.at; return true;
        case Kind::Scroll: scroll_ += event.amount; return true;
    }
    return true;
}

void InputState::SimulateMouse() {
    simulatedButton_ = simulatedPressed_ = simulatedReleased_ = false;
    // The frame of a real release still counts as held, so a touch cannot press the button in the
    // same frame.
    const bool realHeld = realButtons_[0] || buttonsReleased_[0];
    if (simulateMouseWithTouches && !realHeld && !touches_.empty()) {
        const Touch& first = touches_.front();
        // The pointer stays where the finger left it, so lifting it gives no jump.
        realMouse_ = first.position;
        // Mirrors a real button: on the frame the finger lifts, released is true and held is
        // already false.
        simulatedPressed_ = first.phase == TouchPhase::Began;
        simulatedReleased_ = Ended(first);
        simulatedButton_ = !simulatedReleased_;
    }
    mouse_ = realMouse_;
}

// Only button 0 can come from a touch. Other numbers outside 0 to 2 are answered before the arrays
// are read.
bool InputState::Button(int button) const {
    if (button < 0 || button > 2) return false;
    return realButtons_[button] || (button == 0 && simulatedButton_);
}
bool InputState::ButtonPressed(int button) const {
    if (button < 0 || button > 2) return false;
    return buttonsPressed_[button] || (button == 0 && simulatedPressed_);
}
bool InputState::ButtonReleased(int button) const {
    if (button < 0 || button > 2) return false;
    return buttonsReleased_[button] || (button == 0 && simulatedReleased_);
}

// Opposite keys cancel out: "right" with "a" gives 0. Every name but "Horizontal" is taken as the
// vertical axis, so callers must pass one of the two.
float InputState::RawKeyboard(const std::string& name) const {
    auto any = [&](const char* a, const char* b) { return Key(a) || Key(b) ? 1.0f : 0.0f; };
    if (name == "Horizontal") return any("right", "d") - any("left", "a");
    return any("up", "w") - any("down", "s");
}

void InputState::EaseKeyboardAxes(float deltaTime) {
    for (const char* name : {"Horizontal", "Vertical"}) {
        float& value = eased_[name];
        const float target = RawKeyboard(name);
        // At 0.6 with the opposite key pressed, the value drops to 0 and then, at 60 frames a
        // second, moves to -0.05 within the same frame.
        if (target * value < 0.0f) value = 0.0f;
        // One frame of 1/60 s moves it by 0.05, so full deflection from rest takes 20 frames.
        value = Mathf::MoveTowards(value, target, (target != 0.0f ? kAxisSensitivity : kAxisGravity) * deltaTime);
    }
}

// Overrides come first, so they replace built-in axes and can also supply names unknown here.
std::optional<float> InputState::Axis(const std::string& name, bool raw) const {
    if (auto found = overrides_.find(name); found != overrides_.end()) return found->second;
    if (name == "Horizontal" || name == "Vertical") {
        if (raw) return RawKeyboard(name);
        auto found = eased_.find(name);
        // Before the first BeginFrame there is no entry yet, and the axis is at rest.
        return found == eased_.end() ? 0.0f : found->second;
    }
    // Already a movement per frame, not a speed: 50 pixels give 5 whatever the frame time.
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return scroll_ * kMouseAxisScale;
    // AxisValue tells this apart from an axis at 0 and reports the name.
    return std::nullopt;
}

}  // namespace runtime
