#pragma once
// The text of a session script: one command a line, words split at blanks, double quotes
// around words with blanks (`""` is the empty string, `\"` and `\\` inside quotes), and
// `#` starting a comment where a word could start.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app::script {

struct Token {
    std::string text;
    bool quoted = false;  // written in quotes: always a string, never a number or keyword
};

struct ScriptLine {
    int number = 0;  // 1-based
    std::vector<Token> words;
};

// A mistake in the script's text, with its line.
struct SyntaxError {
    int line;
    std::string message;
};

// Blank and comment-only lines are left out. Throws SyntaxError.
std::vector<ScriptLine> SplitScript(std::string_view source);

// Replaces each `{expression}` in `text` by `evaluate(expression)`; `{{` and `}}` stand for
// single braces. Throws ScriptError on an unmatched brace.
std::string Substitute(const std::string& text, const std::function<std::string(const std::string&)>& evaluate);

}  // namespace app::script
