// Input and Screen, answered by the current InputState. Without one nothing is held.
#include <set>
#include <stdexcept>

#include "platform/engine/log.h"
#include "runtime/input/input_state.h"

using runtime::InputState;

namespace {
// Lives as long as the program, so Touches can return a reference to it when there is no state.
const std::vector<Touch> kNoTouches;

// The reference points into the current state's own list, which the next BeginFrame changes. Use
// it at once and do not keep it.
const std::vector<Touch>& Touches() {
    auto* state = InputState::TryCurrent();
    return state ? state->touches() : kNoTouches;
}

// The query runs only when there is a state, so the lambdas below can take a reference without a
// null check.
template <class Query>
bool Ask(Query query) {
    auto* state = InputState::TryCurrent();
    return state != nullptr && query(*state);
}

// Without a state this is 0 and nothing is logged. An unknown name also gives 0, but is reported.
float AxisValue(const std::string& name, bool raw) {
    auto* state = InputState::TryCurrent();
    if (state == nullptr) return 0.0f;
    if (auto value = state->Axis(name, raw)) return *value;
    // Once per name: a script reading it every frame would flood the log.
    static std::set<std::string> reported;
    // The second member is true only when the name was not in the set yet.
    if (reported.insert(name).second) Debug::LogError("Input axis " + name + " is not set up");
    return 0.0f;
}

// Reported until SetScreenSize is first called with a valid size.
int g_screenWidth = 1920;
int g_screenHeight = 1080;
}  // namespace

int Input::touchCount() { return static_cast<int>(Touches().size()); }

// Valid indexes run from 0 to touchCount() - 1. With no touches or no state, every index throws.
Touch Input::GetTouch(int index) {
    const auto& list = Touches();
    if (index < 0 || index >= static_cast<int>(list.size())) throw std::out_of_range("Input.GetTouch: index out of bounds");
    return list[index];
}

// Returns a copy, which stays as it is when the next frame begins.
std::vector<Touch> Input::touches() { return Touches(); }

bool Input::GetMouseButton(int button) { return Ask([&](const InputState& s) { return s.Button(button); }); }
bool Input::GetMouseButtonDown(int button) { return Ask([&](const InputState& s) { return s.ButtonPressed(button); }); }
bool Input::GetMouseButtonUp(int button) { return Ask([&](const InputState& s) { return s.ButtonReleased(button); }); }

Vector3 Input::mousePosition() {
    auto* state = InputState::TryCurrent();
    if (state == nullptr) return Vector3::zero();
    const Vector2 at = state->mousePosition();
    return {at.x, at.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    auto* state = InputState::TryCurrent();
    return state ? state->scrollDelta() : Vector2::zero();
}

bool Input::GetKey(const std::string& name) { return Ask([&](const InputState& s) { return s.Key(name); }); }
bool Input::GetKeyDown(const std::string& name) { return Ask([&](const InputState& s) { return s.KeyPressed(name); }); }
bool Input::GetKeyUp(const std::string& name) { return Ask([&](const InputState& s) { return s.KeyReleased(name); }); }

// Mouse buttons are keys too, as "mouse 0".."mouse 2".
bool Input::GetKey(KeyCode key) {
    // Takes every code from Mouse0 upwards as a button, so no keyboard key may be placed after the
    // mouse codes in the enum. Mouse1 becomes button 1; numbers above 2 are answered with false by
    // InputState.
    if (key >= KeyCode::Mouse0) return GetMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return GetKey(KeyName(key));
}
bool Input::GetKeyDown(KeyCode key) {
    if (key >= KeyCode::Mouse0) return GetMouseButtonDown(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return GetKeyDown(KeyName(key));
}
bool Input::GetKeyUp(KeyCode key) {
    if (key >= KeyCode::Mouse0) return GetMouseButtonUp(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return GetKeyUp(KeyName(key));
}

// Buttons are kept apart from held keys, so they are asked for one by one. Button 0 includes the
// simulated one, so a finger on the screen counts as well.
bool Input::anyKey() {
    return Ask([](const InputState& s) { return s.AnyKey() || s.Button(0) || s.Button(1) || s.Button(2); });
}
bool Input::anyKeyDown() {
    return Ask([](const InputState& s) {
        return s.AnyKeyPressed() || s.ButtonPressed(0) || s.ButtonPressed(1) || s.ButtonPressed(2);
    });
}

std::string Input::KeyName(KeyCode key) {
    const int code = static_cast<int>(key);
    // Works by distance from A, so the letter codes must be consecutive: C is 2 past A and gives
    // "c". The digits below rely on the same.
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('a' + code - static_cast<int>(KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) {
        return std::string(1, static_cast<char>('0' + code - static_cast<int>(KeyCode::Alpha0)));
    }
    // Whoever feeds KeyDown and KeyUp must use these exact spellings, or the KeyCode queries find
    // nothing. The keyboard axes in InputState look up the arrow names too.
    switch (key) {
        case KeyCode::Space: return "space";
        case KeyCode::Return: return "return";
        case KeyCode::Escape: return "escape";
        case KeyCode::Backspace: return "backspace";
        case KeyCode::Tab: return "tab";
        case KeyCode::LeftArrow: return "left";
        case KeyCode::RightArrow: return "right";
        case KeyCode::UpArrow: return "up";
        case KeyCode::DownArrow: return "down";
        case KeyCode::LeftShift: return "left shift";
        case KeyCode::RightShift: return "right shift";
        case KeyCode::LeftControl: return "left ctrl";
        case KeyCode::RightControl: return "right ctrl";
        case KeyCode::LeftAlt: return "left alt";
        case KeyCode::RightAlt: return "right alt";
        // GetKey and its siblings turn mouse codes into buttons before asking for a name, so these
        // names serve direct callers of KeyName.
        case KeyCode::Mouse0: return "mouse 0";
        case KeyCode::Mouse1: return "mouse 1";
        case KeyCode::Mouse2: return "mouse 2";
        default: return "";
    }
}

// The eased value for the keyboard axes; GetAxisRaw gives their target of -1, 0 or 1 at once.
// Other axes answer both calls alike.
float Input::GetAxis(const std::string& name) { return AxisValue(name, false); }
float Input::GetAxisRaw(const std::string& name) { return AxisValue(name, true); }

int Screen::width() { return g_screenWidth; }
int Screen::height() { return g_screenHeight; }
// A typical phone's density; only layout code that asks for it uses it.
float Screen::dpi() { return 400.0f; }

namespace runtime {
void SetScreenSize(int width, int height) {
    // A size without area is ignored as a whole and the last valid one stays, so code dividing by
    // width or height never meets a zero.
    if (width <= 0 || height <= 0) return;
    g_screenWidth = width;
    g_screenHeight = height;
}
}  // namespace runtime
