/*
 * Cuts script text into numbered lines of words, and separately expands the braces inside a word.
 * Splitting treats braces as ordinary characters, so an expression that contains a blank has to be
 * quoted to stay in one word.
 */
#include "app/script/script_text.h"

#include "app/script/script_error.h"

namespace app::script {

namespace {
std::vector<Token> SplitLine(std::string_view line, int number) {
    std::vector<Token> words;
    size_t at = 0;
    while (at < line.size()) {
        // Counting '\r' as a blank lets scripts with CRLF line ends split the same way.
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        // Tested only where a word would start, so `/Root/Child#Type` keeps its '#'.
        if (line[at] == '#') break;
        Token token;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
            if (line[at] != '"') {
                token.text += line[at++];
                continue;
            }
            // Quotes may open in mid-word and mark the whole token: `a"b c"d` becomes the single
            // quoted word `ab cd`. An empty pair still yields a token, with empty text.
            token.quoted = true;
            ++at;
            bool closed = false;
            while (at < line.size()) {
                char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays in the text.
                if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) c = line[at++];
                token.text += c;
            }
            if (!closed) throw SyntaxError{number, "a quoted string is not closed"};
        }
        words.push_back(std::move(token));
    }
    return words;
}
}  // namespace

std::vector<ScriptLine> SplitScript(std::string_view source) {
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        // Blank lines count too, so the numbers match the script as written.
        ++number;
        auto words = SplitLine(source.substr(start, end - start), number);
        if (!words.empty()) lines.push_back({number, std::move(words)});
        start = end + 1;
    }
    return lines;
}

std::string Substitute(const std::string& text, const std::function<std::string(const std::string&)>& evaluate) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        // Doubled braces are tested first, from left to right: `{{{x}}}` gives a brace, the value
        // of x and a closing brace.
        if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
            out += c;
            ++at;
        } else if (c == '{') {
            size_t close = text.find('}', at);
            if (close == std::string::npos) throw ScriptError("'{' without '}' in \"" + text + "\"");
            // The value is appended without being scanned again, so braces in it stay as they are.
            out += evaluate(text.substr(at + 1, close - at - 1));
            at = close;
        } else if (c == '}') {
            throw ScriptError("'}' without '{' in \"" + text + "\" (write }} for a brace)");
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace app::script
