/*
 * Runs a script in two passes. The first splits the whole text and checks each line's command word
 * and argument count, so a typo on the last line is reported before any command has run. The
 * second walks the same lines in order, fills in `{...}` readings and hands the arguments to the
 * command along with a Context that carries the session and the output. The first failure ends the
 * run and decides the exit code.
 */
#include <algorithm>
#include "app/script/runner.h"

#include "app/replay/state_snapshot.h"
#include "app/script/commands.h"
#include "app/script/field_path.h"
#include "app/script/script_error.h"
#include "app/session.h"
#include "runtime/base/log_sink.h"

namespace app::script {

// The quit flag is read before each frame, so a zero or negative count runs nothing. Hash lines
// follow the engine's frame count, not `i`: with hashEvery 10 they fall on multiples of 10,
// however a script divides its frames among calls.
void Context::RunFrames(long long count) {
    for (long long i = 0; i < count && !quitRequested(); ++i) {
        session.Frame(frameTime);
        const long long frame = session.engine().clock().frameCount;
        if (hashEvery > 0 && frame % hashEvery == 0) {
            out << "hash at frame " << frame << " = " << HashText(StateHash(session)) << '\n';
        }
    }
}

bool Context::quitRequested() const { return session.engine().quitRequested(); }

Reading Context::Read(const std::string& expression) const { return ResolvePath(session.engine(), expression).Read(); }

// The first match in this table order wins. The pointer refers to the table's own entry, since the
// loop copies only the span.
const CommandSpec* FindCommand(std::string_view name) {
    for (auto table : {FlowCommands(), GameCommands(), InputCommands(), StoreCommands(), ExpectCommands(), ReplayCommands(),
                       PhoneCommands(), AdvertCommands()}) {
        for (const auto& command : table) {
            if (command.name == name) return &command;
        }
    }
    return nullptr;
}

namespace {

std::vector<Token> Arguments(const ScriptLine& line) { return {line.words.begin() + 1, line.words.end()}; }

std::string Usage(const CommandSpec& command) { return "usage: " + std::string(command.usage); }

// Every line is checked before the session starts.
void CheckLine(const ScriptLine& line) {
    const auto& word = line.words.front();
    const CommandSpec* command = word.quoted ? nullptr : FindCommand(word.text);
    if (command == nullptr) throw ScriptError("unknown command \"" + word.text + "\"");
    size_t count = line.words.size() - 1;
    if (count < command->minArgs || count > command->maxArgs) throw ScriptError(Usage(*command));
    // The count has passed by now, so a check may index up to minArgs. It sees the words as
    // written, with `{...}` not yet replaced.
    if (command->check) command->check(Arguments(line));
}

std::string Spelled(const std::vector<Token>& words) {
    std::string text;
    for (const auto& word : words) {
        if (!text.empty()) text += ' ';
        text += word.quoted ? "\"" + word.text + "\"" : word.text;
    }
    return text;
}

}  // namespace

int RunScript(Session& session, std::string_view source, const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    auto where = [&](int line) { return options.scriptName + ":" + std::to_string(line) + ": "; };
    std::vector<ScriptLine> lines;
    try {
        lines = SplitScript(source);
        for (const auto& line : lines) {
            try {
                CheckLine(line);
            } catch (const ScriptError& error) {
                throw SyntaxError{line.number, error.what()};
            }
        }
    } catch (const SyntaxError& error) {
        err << where(error.line) << error.message << '\n';
        return kScriptError;
    }

    auto& sink = runtime::LogSink::Instance();
    sink.SetListener([&out](const runtime::LogLine& line) { out << "[frame " << line.frame << "] " << line.text << '\n'; });
    // The listener holds a reference to `out`, so it is removed on every way out, early returns
    // included.
    struct ListenerReset {
        ~ListenerReset() { runtime::LogSink::Instance().SetListener(nullptr); }
    } reset;

    // One `pointer` line anywhere sets this for the whole run, including the lines before it.
    const bool routesPointers = std::any_of(lines.begin(), lines.end(), [](const ScriptLine& line) {
        return !line.words.front().quoted && line.words.front().text == "pointer";
    });
    Context context{session, out, options.frameTime, options.scriptName, options.hashEvery, !routesPointers, {}, {}};
    for (const auto& line : lines) {
        if (context.quitRequested()) {
            out << "quit at frame " << session.engine().clock().frameCount << ": the rest of the script is not run\n";
            break;
        }
        // Declared outside the try so that the expectation handler can print the words with their
        // readings filled in.
        std::vector<Token> args;
        try {
            auto evaluate = [&](const std::string& expression) { return FormatReading(context.Read(expression)); };
            for (auto token : Arguments(line)) {
                // Readings are taken just before the line runs, so they show what earlier lines
                // changed. One token stays one token even when its reading contains blanks, so the
                // argument count checked earlier still holds.
                token.text = Substitute(token.text, evaluate);
                args.push_back(std::move(token));
            }
            // Not null: CheckLine has already found this word, and substitution leaves it alone.
            FindCommand(line.words.front().text)->run(context, args);
        } catch (const ScriptError& error) {
            err << where(line.number) << error.what() << '\n';
            return kScriptError;
        } catch (const ExpectationFailed& failed) {
            out << where(line.number) << "expectation failed: " << Spelled(args) << " (actual: " << failed.actual << ")\n";
            return kExpectationFailed;
        } catch (const StateDiffers& differs) {
            out << where(line.number) << "expectation failed: " << differs.message << '\n';
            return kExpectationFailed;
        } catch (const std::exception& error) {
            // Anything else the engine throws here is still this line's fault, not a crash.
            err << where(line.number) << error.what() << '\n';
            return kScriptError;
        }
    }
    return kRunOk;
}

}  // namespace app::script
