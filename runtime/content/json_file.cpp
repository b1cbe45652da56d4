#include "runtime/content/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "runtime/content/diagnostics.h"
#include "runtime/core/scene_source.h"

namespace runtime::content {

namespace {
// nlohmann's message starts "[json.exception.parse_error.101] parse error at line 3,
// column 5: "; we give the position our own way, so keep only the reason.
std::string Reason(const std::string& what) {
    const auto column = what.find("column ");
    const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    const auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Content nests a score of levels at most. The loaders walk a document recursively, so a
// file nested far deeper would overflow the stack: it is refused here, with its path.
constexpr std::size_t kMaxNesting = 256;

void RefuseDeepNesting(const Json& document, const std::string& display) {
    struct Level {
        Json::const_iterator it, end;
        std::size_t index;
    };
    std::vector<Level> open;
    if (document.is_structured()) open.push_back({document.cbegin(), document.cend(), 0});
    auto advance = [](Level& level) {
        ++level.it;
        ++level.index;
    };
    while (!open.empty()) {
        Level& top = open.back();
        if (top.it == top.end) {
            open.pop_back();
            if (!open.empty()) advance(open.back());
            continue;
        }
        const Json& child = *top.it;
        if (!child.is_structured() || child.empty()) {
            advance(top);
            continue;
        }
        if (open.size() >= kMaxNesting) {
            Where where{display, ""};
            const Json* container = &document;
            for (const Level& level : open) {
                where = container->is_object() ? where / level.it.key() : where / level.index;
                container = &*level.it;
            }
            throw ContentError(Describe(where, "nested deeper than " + std::to_string(kMaxNesting) + " levels"));
        }
        open.push_back({child.cbegin(), child.cend(), 0});
    }
}

std::string Position(const std::string& text, std::size_t byte) {
    // nlohmann counts the byte it stopped at from 1.
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "byte " + std::to_string(byte) + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}
}  // namespace

Json ReadJsonFile(const std::filesystem::path& path, const std::string& display) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(display + ": cannot read the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    Json document;
    try {
        document = Json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(display + ": " + Position(text, error.byte) + ": " + Reason(error.what()));
    }
    RefuseDeepNesting(document, display);
    return document;
}

bool StaysInsideFolder(const std::string& path) {
    const std::filesystem::path file(path);
    if (file.is_absolute() || file.has_root_name() || file.has_root_directory()) return false;
    return std::none_of(file.begin(), file.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::string KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

}  // namespace runtime::content
