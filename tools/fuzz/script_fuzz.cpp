// The session-script text on arbitrary bytes: splitting into lines and words, brace
// substitution, and the number readers. Mistakes throw their errors; nothing else may.
#include <cstddef>
#include <cstdint>

#include "app/script/script_error.h"
#include "app/script/script_text.h"
#include "app/script/value_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& line : app::script::SplitScript(text)) {
            for (const auto& word : line.words) {
                app::script::ParseInteger(word.text);
                app::script::ParseReal(word.text);
                app::script::LooseValue(word.text, word.quoted);
                try {
                    app::script::Substitute(word.text, [](const std::string& expression) { return "<" + expression + ">"; });
                } catch (const app::script::ScriptError&) {
                }
            }
        }
    } catch (const app::script::SyntaxError&) {
    }
    return 0;
}
