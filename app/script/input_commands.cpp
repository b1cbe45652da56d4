// Touches, keys and the mouse, fed to the input state. They take effect together at the
// next frame's input phase, as on the phone, so run a frame before expecting their effect.
#include <set>

#include "app/script/commands.h"
#include "app/script/script_error.h"
#include "app/session.h"
#include "runtime/ui/input_event.h"
#include "runtime/vehicle/vehicle_input.h"

namespace app::script {

namespace {

float Pixels(const Token& token, const char* what) { return static_cast<float>(RealArgument(token, what)); }

// `begin` and `move` need a point, so exactly 4 words. `end` and `cancel` take 2 or 4; with 3
// there would be an X without a Y. `Touch` relies on this, as it has no branch for an unknown
// phase.
void CheckTouch(const std::vector<Token>& args) {
    RequireWord(args[0], {"begin", "move", "end", "cancel"}, "the touch phase");
    bool needsPoint = args[0].text == "begin" || args[0].text == "move";
    if (needsPoint ? args.size() != 4 : (args.size() != 2 && args.size() != 4)) {
        throw ScriptError("usage: touch begin|move ID X Y | touch end|cancel ID [X Y]");
    }
}

// The UI's half of a touch or a click, as the window routes it.
void RouteToUi(Context& context, runtime::InputEvent::Kind kind, int pointer, Vector2 at) {
    // With the flag off only the UI misses the event, because callers update the input state
    // themselves. The `pointer` command does not consult this flag and still gets through.
    if (!context.touchesReachUi) return;
    runtime::InputEvent event;
    event.kind = kind;
    event.id = pointer;
    event.at = at;
    runtime::ApplyInputEvent(event, context.session.input(), context.session.pointer());
}

void Touch(Context& context, const std::vector<Token>& args) {
    using Kind = runtime::InputEvent::Kind;
    auto& input = context.session.input();
    long long id = IntegerArgument(args[1], "the finger id");
    // Must stay ahead of the lookup below, where the id indexes `fingerAt`.
    if (id < 0 || id > 9) throw ScriptError("the finger id must be 0..9");
    int finger = static_cast<int>(id);
    const std::string& phase = args[0].text;
    // A reference into the context, so a point given now is remembered for the finger's later
    // commands. After `touch begin 0 100 200`, a plain `touch end 0` releases at 100, 200.
    Vector2& at = context.fingerAt[finger];
    if (args.size() == 4) at = {Pixels(args[2], "x"), Pixels(args[3], "y")};
    if (phase == "begin") {
        // Returns here so that a new touch is not also sent as a move to the same point.
        input.BeginTouch(finger, at.x, at.y);
        return RouteToUi(context, Kind::PointerDown, finger, at);
    }
    // A release at a point moves there first, as a lifted finger reports where it left.
    if (args.size() == 4) input.MoveTouch(finger, at.x, at.y);
    if (phase == "move") return RouteToUi(context, Kind::PointerMove, finger, at);
    if (phase == "end") {
        input.EndTouch(finger);
        RouteToUi(context, Kind::PointerUp, finger, at);
    } else if (phase == "cancel") {
        // A cancel is kept apart from a release both in the input state and in the event kind the
        // UI receives.
        input.CancelTouch(finger);
        RouteToUi(context, Kind::PointerCancel, finger, at);
    }
}

// Built once, on first use, by walking the key codes from `A` to `Mouse2` in numeric order. A code
// placed outside that range in the enum would be refused by `key` until the loop bounds change.
const std::set<std::string>& KeyNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (int code = static_cast<int>(KeyCode::A); code <= static_cast<int>(KeyCode::Mouse2); ++code) {
            all.insert(Input::KeyName(static_cast<KeyCode>(code)));
        }
        return all;
    }();
    return names;
}

// Key names may have two words ("left shift"), with or without quotes.
std::string KeyName(const std::vector<Token>& args) {
    // Joins everything after the action with single spaces: `key down left shift` arrives as three
    // words and yields `left shift`. The quoted form arrives as one word and yields the same name.
    std::string name;
    for (size_t i = 1; i < args.size(); ++i) name += (i == 1 ? "" : " ") + args[i].text;
    if (KeyNames().count(name) == 0) throw ScriptError("\"" + name + "\" is not a key name (a..z, 0..9, space, return, left shift, ...)");
    return name;
}

// A name holding `{` is not final yet, so its check is left to `Key`, which goes through `KeyName`
// again when it runs. The action word is checked either way.
void CheckKey(const std::vector<Token>& args) {
    RequireWord(args[0], {"down", "up"}, "the key action");
    bool substituted = false;
    for (const auto& arg : args) substituted = substituted || arg.text.find('{') != std::string::npos;
    if (!substituted) KeyName(args);
}

void Key(Context& context, const std::vector<Token>& args) {
    if (args[0].text == "down") context.session.input().KeyDown(KeyName(args));
    else context.session.input().KeyUp(KeyName(args));
}

void CheckMouse(const std::vector<Token>& args) {
    RequireWord(args[0], {"move", "down", "up", "scroll"}, "the mouse action");
    // The counts include the action itself: `move` with X and Y makes 3, the other actions with
    // one value make 2.
    size_t wanted = args[0].text == "move" ? 3 : 2;
    if (args.size() != wanted) throw ScriptError("usage: mouse move X Y | mouse down|up BUTTON | mouse scroll NOTCHES");
}

void Mouse(Context& context, const std::vector<Token>& args) {
    using Kind = runtime::InputEvent::Kind;
    auto& input = context.session.input();
    const std::string& action = args[0].text;
    if (action == "move") {
        // Kept because `mouse down` and `mouse up` carry no position: after `mouse move 50 80`,
        // `mouse down 0` presses the UI at 50, 80.
        context.mouseAt = {Pixels(args[1], "x"), Pixels(args[2], "y")};
        input.MouseMove(context.mouseAt.x, context.mouseAt.y);
        // Pointer -1 stands for the mouse and cannot collide with the finger ids 0..9.
        return RouteToUi(context, Kind::PointerMove, -1, context.mouseAt);
    }
    // Scrolling goes to the input state alone and is not routed to the UI.
    if (action == "scroll") return input.MouseScroll(Pixels(args[1], "the notches"));
    long long button = IntegerArgument(args[1], "the mouse button");
    if (button < 0 || button > 2) throw ScriptError("the mouse button must be 0 (primary), 1 (secondary) or 2 (middle)");
    input.MouseButton(static_cast<int>(button), action == "down");
    // Only the primary button presses the UI.
    if (button == 0) RouteToUi(context, action == "down" ? Kind::PointerDown : Kind::PointerUp, -1, context.mouseAt);
}

// drive throttle=F brake=F steer=F handbrake=0|1: the values hold until changed, and an
// omitted one keeps its value, so a script can steer without lifting the throttle.
runtime::DriveCommand ParseDrive(const std::vector<Token>& args) {
    // A field is assigned only when its name appears. If a name appears twice, the later value
    // wins.
    runtime::DriveCommand command;
    for (const auto& arg : args) {
        // Splits at the first `=`, so `steer=-0.5` gives the name `steer` and the value `-0.5`. An
        // empty name, as in `=1`, ends in the unknown-name error.
        const auto equals = arg.text.find('=');
        if (equals == std::string::npos) throw ScriptError("drive takes NAME=VALUE pairs, not \"" + arg.text + "\"");
        const std::string name = arg.text.substr(0, equals);
        // Wrapped as an unquoted token so the shared argument helpers can parse it and word the
        // error. The pedal and steering values get no range check here.
        const Token value{arg.text.substr(equals + 1), false};
        if (name == "throttle") command.throttle = static_cast<float>(RealArgument(value, "the throttle"));
        else if (name == "brake") command.brake = static_cast<float>(RealArgument(value, "the brake"));
        else if (name == "steer") command.steer = static_cast<float>(RealArgument(value, "the steering"));
        else if (name == "handbrake") {
            const long long on = IntegerArgument(value, "the handbrake");
            if (on != 0 && on != 1) throw ScriptError("the handbrake is 0 or 1");
            command.handbrake = on == 1;
        } else {
            throw ScriptError("drive has no \"" + name + "\" (throttle, brake, steer, handbrake)");
        }
    }
    return command;
}

// One `{` in any pair puts off the whole parse until the command runs; otherwise a bad name or
// number is reported by the check. The parsed command is dropped.
void CheckDrive(const std::vector<Token>& args) {
    bool substituted = false;
    for (const auto& arg : args) substituted = substituted || arg.text.find('{') != std::string::npos;
    if (!substituted) ParseDrive(args);
}

// Goes straight to the vehicle input, not through the session's input state that touches, keys and
// the mouse use.
void Drive(Context&, const std::vector<Token>& args) { runtime::SetDriveInput(ParseDrive(args)); }

const CommandSpec kCommands[] = {
    {"touch", 2, 4, "touch begin|move|end|cancel ID X Y", Touch, CheckTouch},
    {"key", 2, 3, "key down|up NAME", Key, CheckKey},
    {"mouse", 2, 3, "mouse move X Y | mouse down|up BUTTON | mouse scroll NOTCHES", Mouse, CheckMouse},
    {"drive", 1, 4, "drive [throttle=F] [brake=F] [steer=F] [handbrake=0|1]", Drive, CheckDrive},
};

}  // namespace

std::span<const CommandSpec> InputCommands() { return kCommands; }

}  // namespace app::script
