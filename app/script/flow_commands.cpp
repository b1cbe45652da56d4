// Scenes, frames and frame time, `print` and `screenshot`.
#include <cmath>

#include "app/desktop/screenshot.h"
#include "app/script/commands.h"
#include "app/script/probes.h"
#include "app/script/script_error.h"
#include "app/session.h"

namespace app::script {

namespace {

// The argument is handed over as written, so the engine's loader decides whether it is a name or
// an index. A load that fails returns a message, which becomes the script error.
void Load(Context& context, const std::vector<Token>& args) {
    if (!context.session.hasScenes()) throw ScriptError("no content to load scenes from (pass --content DIR)");
    if (auto error = context.session.engine().LoadSceneNow(args[0].text)) throw ScriptError(*error);
}

// One command runs at most this many frames (over four hours of play at 1/60 s): a count
// past it is a typo, and the engine's frame counter is an int that must never wrap.
constexpr long long kMaxFramesPerCommand = 1'000'000;
// The same limit spelled out for the messages; change it together with `kMaxFramesPerCommand`,
// since nothing ties the two.
const std::string kMaxFramesText = "1000000";

// Accepts 0 to 1000000 inclusive, so `frames 0` is valid and `frames 1000001` throws. Both the
// check and the command come through here and cannot disagree on the range.
long long FrameCount(const Token& token) {
    long long count = IntegerArgument(token, "the number of frames");
    if (count < 0) throw ScriptError("the number of frames cannot be negative");
    if (count > kMaxFramesPerCommand) {
        throw ScriptError("the number of frames must be at most " + kMaxFramesText + ", not " + token.text);
    }
    return count;
}

// Called only for what it throws; the count is dropped and `Frames` parses it again.
void CheckFrames(const std::vector<Token>& args) { FrameCount(args[0]); }

void Frames(Context& context, const std::vector<Token>& args) { context.RunFrames(FrameCount(args[0])); }

// Turns a duration into whole frames at the current `dt`. The quotient is rounded, not cut, so a
// division landing just under a whole number loses no frame: 2.5 s at 1/60 gives 150. A duration
// under half a frame rounds to 0 frames.
void Seconds(Context& context, const std::vector<Token>& args) {
    double seconds = RealArgument(args[0], "the seconds");
    if (seconds < 0) throw ScriptError("the seconds cannot be negative");
    // Checked as a real number: rounding 1e18 frames to an integer would overflow.
    const double frames = std::round(seconds / context.frameTime);
    if (frames > static_cast<double>(kMaxFramesPerCommand)) {
        throw ScriptError("seconds " + args[0].text + " is more than " + kMaxFramesText +
                          " frames at this frame time; split it or raise dt");
    }
    context.RunFrames(static_cast<long long>(frames));
}

// Zero must stay out because `Seconds` divides by this value. The new step applies to commands
// that run after this one; a count already worked out does not change.
void FrameTime(Context& context, const std::vector<Token>& args) {
    double seconds = RealArgument(args[0], "the frame time");
    if (seconds <= 0 || seconds > 10) throw ScriptError("the frame time must be above 0 and at most 10 seconds");
    context.frameTime = seconds;
}

// `ProbeLength` throws when words are missing; comparing its result with the argument count
// catches extra ones. `print active Door now` has 3 words where the probe takes 2, so it ends in
// the usage error.
void CheckPrint(const std::vector<Token>& args) {
    if (ProbeLength(args, 0) != args.size()) throw ScriptError("usage: print TARGET | print prefs ... | print text OBJ");
}

void Print(Context& context, const std::vector<Token>& args) {
    context.Print(ProbeName(args, 0), FormatReading(ReadProbe(context, args, 0)));
}

// The picture of the scene as it is now, to a PNG file: the window's in `torvel play`,
// drawn offscreen headless.
void Screenshot(Context& context, const std::vector<Token>& args) {
    if (auto error = desktop::WriteScreenshot(context.session, args[0].text)) throw ScriptError(*error);
}

const CommandSpec kCommands[] = {
    {"load", 1, 1, "load NAME|INDEX", Load},
    {"frames", 1, 1, "frames N", Frames, CheckFrames},
    {"seconds", 1, 1, "seconds S", Seconds},
    {"dt", 1, 1, "dt SECONDS", FrameTime},
    {"screenshot", 1, 1, "screenshot FILE", Screenshot},
    {"print", 1, 4, "print TARGET | print prefs int|float|string KEY | print secure KEY | print text OBJ", Print, CheckPrint},
};

}  // namespace

std::span<const CommandSpec> FlowCommands() { return kCommands; }

// Looks only at the text, so a quoted number is parsed like a bare one. `what` opens the message,
// as in: the seconds must be a number.
double RealArgument(const Token& token, const std::string& what) {
    auto value = ParseReal(token.text);
    if (!value) throw ScriptError(what + " must be a number, not \"" + token.text + "\"");
    return *value;
}

// Leaves the range to the caller, which must test it before narrowing the result to an int.
long long IntegerArgument(const Token& token, const std::string& what) {
    auto value = ParseInteger(token.text);
    if (!value) throw ScriptError(what + " must be a whole number, not \"" + token.text + "\"");
    return *value;
}

bool FlagArgument(const Token& token, const std::string& what, std::string_view yes, std::string_view no) {
    if (token.text == yes) return true;
    if (token.text == no) return false;
    throw ScriptError(what + " must be " + std::string(yes) + " or " + std::string(no) + ", not \"" + token.text + "\"");
}

// Collects the allowed words while searching, so a failed search already holds the full list for
// the message, such as `on|off`. A match returns early and drops the partial list.
void RequireWord(const Token& token, std::initializer_list<std::string_view> allowed, const std::string& what) {
    std::string list;
    for (auto word : allowed) {
        if (token.text == word) return;
        if (!list.empty()) list += '|';
        list += word;
    }
    throw ScriptError(what + " must be " + list + ", not \"" + token.text + "\"");
}

}  // namespace app::script
