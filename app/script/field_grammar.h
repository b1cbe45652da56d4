#pragma once
// The grammar of script target expressions after their head: `.name` and `[index]` steps.
#include <string>
#include <vector>

namespace app::script {

struct Step {
    bool isIndex = false;
    std::string name;
    size_t index = 0;
    size_t end = 0;  // offset just past the step in the expression
};

// Characters a name runs over: everything but the step marks.
bool IsNameChar(char c);
// The steps of `expression` from offset `at`; throws ScriptError on a malformed one.
std::vector<Step> ParseSteps(const std::string& expression, size_t at);
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace app::script
