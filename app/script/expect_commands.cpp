// `expect`: a check that ends the session with exit code 1 when it does not hold.
#include "app/script/commands.h"
#include "app/script/expectations.h"
#include "app/script/probes.h"
#include "app/script/script_error.h"
#include "runtime/base/log_sink.h"

namespace app::script {

namespace {

constexpr const char* kUsage =
    "expect TARGET OP VALUE | expect prefs int|float|string KEY OP VALUE | expect prefs has KEY true|false | "
    "expect secure KEY OP N | expect secure has KEY true|false | expect active|visible OBJ true|false | "
    "expect text OBJ \"...\" | expect log \"...\" | expect count tag TAG OP N";

// A quoted "log" is not the keyword; it goes on to the probe like other targets.
bool IsLog(const std::vector<Token>& args) { return !args[0].quoted && args[0].text == "log"; }

// After the probe: "OP VALUE", or just "VALUE" meaning ==.
CompareOp OperatorOf(const std::vector<Token>& args, size_t after) {
    // What follows the probe decides the form: one argument is a bare value and means ==, two are
    // an operator and a value, and other counts get the usage text.
    size_t rest = args.size() - after;
    if (rest == 1) return CompareOp::Equal;
    if (rest != 2) throw ScriptError(std::string("usage: ") + kUsage);
    auto op = ParseOp(args[after].text);
    // A quoted operator is refused even when its text would parse, since quotes mark a literal.
    if (!op || args[after].quoted) throw ScriptError("\"" + args[after].text + "\" is not one of == != < <= > >=");
    return *op;
}

void Check(const std::vector<Token>& args) {
    if (IsLog(args)) {
        if (args.size() != 2) throw ScriptError("usage: expect log \"TEXT\"");
        return;
    }
    size_t probe = ProbeLength(args, 0);
    // The probe must leave at least one argument over, the value to compare with.
    if (probe >= args.size()) throw ScriptError(std::string("usage: ") + kUsage);
    OperatorOf(args, probe);
}

void Expect(Context& context, const std::vector<Token>& args) {
    if (IsLog(args)) {
        if (!runtime::LogSink::Instance().Contains(args[1].text)) {
            auto& lines = runtime::LogSink::Instance().Lines();
            throw ExpectationFailed{lines.empty() ? "no log lines" : std::to_string(lines.size()) + " log lines, none containing it"};
        }
        return;
    }
    size_t probe = ProbeLength(args, 0);
    // Worked out again here because Check keeps nothing from its pass before the session.
    CompareOp op = OperatorOf(args, probe);
    Reading actual = ReadProbe(context, args, 0);
    // OperatorOf allows one or two arguments after the probe, so the last one is the literal in
    // both forms. A comparison that is false becomes ExpectationFailed with the actual value,
    // while a literal of the wrong kind leaves Compare as a ScriptError.
    if (!Compare(actual, op, args.back(), ProbeName(args, 0))) throw ExpectationFailed{FormatReading(actual)};
}

const CommandSpec kCommands[] = {
    {"expect", 2, 6, kUsage, Expect, Check},
};

}  // namespace

std::span<const CommandSpec> ExpectCommands() { return kCommands; }

}  // namespace app::script
