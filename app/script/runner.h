#pragma once
// Runs a session script against a session and prints what happens: every game log line
// as "[frame N] text", and the lines of `print`.
#include <ostream>
#include <string>
#include <string_view>

namespace app {
class Session;
}

namespace app::script {

struct RunnerOptions {
    std::string scriptName;  // as errors name it: "NAME:LINE: message"
    double frameTime = 1.0 / 60.0;
    // Every this many frames, "hash at frame N = HEX" (0: never).
    long long hashEvery = 0;
};

// Exit codes of `torvel run`.
enum RunResult { kRunOk = 0, kExpectationFailed = 1, kScriptError = 2 };

// Failed expectations go to `out` with the session's output; script errors to `err`.
int RunScript(Session& session, std::string_view source, const RunnerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app::script
