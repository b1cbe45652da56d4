// What a recorded window session needs beyond the other commands: the seed and screen it
// ran with, the pointer actions the window routed to the UI, and the state hashes it saw.
#include <climits>

#include "app/replay/session_recorder.h"
#include "app/replay/state_journal.h"
#include "app/replay/state_snapshot.h"
#include "app/script/commands.h"
#include "app/script/script_error.h"
#include "app/session.h"
#include "runtime/ui/input_event.h"

namespace app::script {

namespace {

void Seed(Context& context, const std::vector<Token>& args) {
    const long long seed = IntegerArgument(args[0], "the seed");
    // Tested while still a 64-bit number: after the cast, 4294967296 would silently become seed 0.
    if (seed < 0 || seed > UINT32_MAX) throw ScriptError("the seed must be 0..4294967295");
    context.session.engine().Reseed(static_cast<std::uint32_t>(seed));
}

void Screen(Context&, const std::vector<Token>& args) {
    const long long width = IntegerArgument(args[0], "the width");
    const long long height = IntegerArgument(args[1], "the height");
    // Both sides are checked before either is narrowed, so a bad height never leaves a new width
    // behind.
    if (width < 1 || height < 1 || width > 16384 || height > 16384) throw ScriptError("the screen is 1..16384 pixels each way");
    runtime::SetScreenSize(static_cast<int>(width), static_cast<int>(height));
}

// Here `up` must carry its point, unlike `touch end`, which can fall back on the finger's last
// one. `cancel` and `leave` take only the id.
void CheckPointer(const std::vector<Token>& args) {
    RequireWord(args[0], {"down", "move", "up", "cancel", "leave"}, "the pointer action");
    const bool needsPoint = args[0].text == "down" || args[0].text == "move" || args[0].text == "up";
    if (args.size() != (needsPoint ? 4u : 2u)) throw ScriptError("usage: pointer down|move|up ID X Y | pointer cancel|leave ID");
}

void Pointer(Context& context, const std::vector<Token>& args) {
    using Kind = runtime::InputEvent::Kind;
    runtime::InputEvent event;
    const std::string& action = args[0].text;
    // The last branch takes whatever is left as `leave`, so this depends on `CheckPointer` having
    // refused unknown actions.
    event.kind = action == "down" ? Kind::PointerDown
                 : action == "move" ? Kind::PointerMove
                 : action == "up"   ? Kind::PointerUp
                 : action == "cancel" ? Kind::PointerCancel
                                      : Kind::PointerLeave;
    const long long id = IntegerArgument(args[1], "the pointer id");
    if (id < -1 || id > 9) throw ScriptError("the pointer id is -1 (the mouse) or a finger 0..9");
    event.id = static_cast<int>(id);
    // For `cancel` and `leave` the position stays at the event's default.
    if (args.size() == 4) {
        event.at = {static_cast<float>(RealArgument(args[2], "x")), static_cast<float>(RealArgument(args[3], "y"))};
    }
    // Applied directly, without the `touchesReachUi` test of the `touch` and `mouse` commands, so
    // recorded UI actions arrive even when that flag is off.
    runtime::ApplyInputEvent(event, context.session.input(), context.session.pointer());
}

void CheckTyping(const std::vector<Token>& args) {
    RequireWord(args[0], {"text", "backspace", "submit"}, "the typing action");
    if (args.size() != (args[0].text == "text" ? 2u : 1u)) throw ScriptError("usage: typing text \"...\" | typing backspace | typing submit");
}

void Typing(Context& context, const std::vector<Token>& args) {
    using Kind = runtime::InputEvent::Kind;
    runtime::InputEvent event;
    // Anything but `text` and `backspace` counts as submit; `CheckTyping` is what keeps other
    // words out.
    event.kind = args[0].text == "text" ? Kind::TypeText : args[0].text == "backspace" ? Kind::Backspace : Kind::Submit;
    if (args.size() == 2) event.text = args[1].text;
    runtime::ApplyInputEvent(event, context.session.input(), context.session.pointer());
}

// `Hash` compares the digits as text, so upper-case digits would fail to match an equal state. The
// frame number is not looked at here; `Hash` parses it when it runs.
void CheckHash(const std::vector<Token>& args) {
    const auto& hex = args[1].text;
    if (hex.size() != 16 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw ScriptError("a hash is 16 lower-case hex digits");
    }
}

// The recording's hash at this frame: a replay that drifted stops here, naming the first
// value that differs when the recording's state file is there.
void Hash(Context& context, const std::vector<Token>& args) {
    const long long frame = IntegerArgument(args[0], "the frame");
    const long long now = context.session.engine().clock().frameCount;
    // Tested before hashing: states of two different frames would differ anyway, and the message
    // would then blame the wrong thing. This throws `StateDiffers`, not `ScriptError`, so a
    // catcher can tell a drifted replay from a mistake in the script.
    if (frame != now) {
        throw StateDiffers{"the recording hashed frame " + std::to_string(frame) + ", the replay is at frame " +
                           std::to_string(now)};
    }
    const std::string hash = HashText(StateHash(context.session));
    // The usual way out. The snapshot and the reading of the state file below are spent only on a
    // mismatch.
    if (hash == args[1].text) return;
    const auto snapshot = TakeSnapshot(context.session);
    std::string message = "state differs from the recording at frame " + std::to_string(frame) + " (hash " + hash +
                          ", recorded " + args[1].text + ")";
    std::string error;
    // Failing to read the recorded state does not replace the mismatch: the reason is added to the
    // message, and the throw at the end happens on every path.
    if (auto recorded = ReadJournalAt(SessionRecorder::StateFile(context.scriptName), frame, error)) {
        // An empty result means no value differs although the hashes do, which is why the message
        // then doubts the state file and not the replay.
        const std::string first = FirstDifference(*recorded, snapshot);
        message += first.empty() ? "; the recorded values agree, so the state file is not this recording's" : "; first " + first;
    } else {
        message += "; " + error;
    }
    throw StateDiffers{message};
}

// `pointer` admits 2 to 4 arguments here, and `CheckPointer` then rules out 3.
const CommandSpec kCommands[] = {
    {"seed", 1, 1, "seed N", Seed},
    {"screen", 2, 2, "screen WIDTH HEIGHT", Screen},
    {"pointer", 2, 4, "pointer down|move|up ID X Y | pointer cancel|leave ID", Pointer, CheckPointer},
    {"typing", 1, 2, "typing text \"...\" | typing backspace | typing submit", Typing, CheckTyping},
    {"hash", 2, 2, "hash FRAME HEX", Hash, CheckHash},
};

}  // namespace

std::span<const CommandSpec> ReplayCommands() { return kCommands; }

}  // namespace app::script
