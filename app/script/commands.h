#pragma once
// The session-script commands, in one table split by theme across a few files. Each
// entry knows its argument count and, where it can tell without the game, checks the
// shape of its arguments before the session starts, so a typo stops the script at once.
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_text.h"
#include "platform/engine/math.h"
#include "app/script/value_text.h"

namespace app {
class Session;
}

namespace app::script {

// What the commands act on while a script runs.
struct Context {
    Session& session;
    std::ostream& out;
    double frameTime = 1.0 / 60.0;
    // As messages name the script; a recording's state file sits next to it.
    std::string scriptName;
    // Frames between printed state hashes (0: none).
    long long hashEvery = 0;
    // Touches and the primary mouse button also press the UI under them, as the window's do:
    // a held finger holds a pedal. Off for a script that routes the pointer itself with
    // `pointer` lines (a recording), which would otherwise press everything twice.
    bool touchesReachUi = true;
    // Where `mouse move` left the pointer: the press of `mouse down 0` lands there; and
    // where each finger is, for a release that names no point.
    Vector2 mouseAt;
    std::map<int, Vector2> fingerAt;

    // Runs frames until `count` are done or the game asks to quit.
    void RunFrames(long long count);
    bool quitRequested() const;
    Reading Read(const std::string& expression) const;
    void Print(const std::string& name, const std::string& value) { out << name << " = " << value << '\n'; }
};

// An `expect` that does not hold: the runner prints it with the line and exits 1.
struct ExpectationFailed {
    std::string actual;
};

// A replay whose state is not the recording's: printed as a failed expectation, with its
// own message instead of the line's words.
struct StateDiffers {
    std::string message;
};

struct CommandSpec {
    std::string_view name;
    size_t minArgs;
    size_t maxArgs;
    std::string_view usage;
    void (*run)(Context&, const std::vector<Token>& args);
    // Optional: throws ScriptError when the arguments cannot be right whatever the game does.
    void (*check)(const std::vector<Token>& args) = nullptr;
};

std::span<const CommandSpec> FlowCommands();    // load frames seconds dt print
std::span<const CommandSpec> GameCommands();    // call set place press slide toggle type
std::span<const CommandSpec> InputCommands();   // touch key mouse
std::span<const CommandSpec> StoreCommands();   // prefs secure
std::span<const CommandSpec> ExpectCommands();  // expect
std::span<const CommandSpec> ReplayCommands();  // seed screen pointer typing hash
std::span<const CommandSpec> PhoneCommands();   // clock
std::span<const CommandSpec> AdvertCommands();  // advert

const CommandSpec* FindCommand(std::string_view name);

// Shared argument readers; each throws ScriptError naming `what`.
double RealArgument(const Token& token, const std::string& what);
long long IntegerArgument(const Token& token, const std::string& what);
bool FlagArgument(const Token& token, const std::string& what, std::string_view yes = "true", std::string_view no = "false");
void RequireWord(const Token& token, std::initializer_list<std::string_view> allowed, const std::string& what);

}  // namespace app::script
