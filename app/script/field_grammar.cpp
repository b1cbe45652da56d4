/*
 * Breaks script text into pieces without looking at game objects. ParseSteps reads a chain of
 * `.name` and `[index]` steps from a given offset to the end of the expression, and throws
 * ScriptError at the first thing that is neither. Split cuts text at a separator.
 */
#include "app/script/field_grammar.h"

#include "app/script/script_error.h"
#include "app/script/value_text.h"

namespace app::script {

namespace {
[[noreturn]] void Fail(const std::string& message) { throw ScriptError(message); }
}  // namespace

bool IsNameChar(char c) { return c != '.' && c != '[' && c != ']'; }

std::vector<Step> ParseSteps(const std::string& expression, size_t at) {
    std::vector<Step> steps;
    while (at < expression.size()) {
        Step step;
        if (expression[at] == '.') {
            size_t start = ++at;
            while (at < expression.size() && IsNameChar(expression[at])) ++at;
            // Catches `a..b`, `a.[0]` and a dot at the very end.
            if (at == start) Fail(expression + ": a field name is missing after '.'");
            step.name = expression.substr(start, at - start);
        } else if (expression[at] == '[') {
            size_t close = expression.find(']', at);
            if (close == std::string::npos) Fail(expression + ": '[' without ']'");
            auto index = ParseInteger(std::string_view(expression).substr(at + 1, close - at - 1));
            if (!index || *index < 0) Fail(expression + ": the index must be a whole number 0 or more");
            step.isIndex = true;
            step.index = static_cast<size_t>(*index);
            at = close + 1;
        } else {
            Fail(expression + ": expected '.' or '[' at \"" + expression.substr(at) + "\"");
        }
        // The offset just past this step, so the text up to it can be cut out. From offset 1,
        // `A.items[2].x` gives ends 7, 10 and 12.
        step.end = at;
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept: `a,,b` gives three parts, and empty text gives one empty part.
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace app::script
