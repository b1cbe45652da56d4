#include "runtime/content/json_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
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

// Builds the same document as nlohmann's own reader, without its two costs in long
// objects (the asset catalogue's sections): each key was searched for among the keys
// before it, and each time the object's storage grew, every entry was copied, nested
// values and all (its keys are const, so they cannot be moved). An object's entries are
// gathered in a buffer of their own and moved in once it closes, when it is also checked
// for repeated keys; the rare object that has them is merged the library's way (the later
// value in the first one's place).
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(value); }
    bool binary(Json::binary_t& value) { return Put(std::move(value)); }
    bool start_object(std::size_t) {
        open_.push_back(Place(Json::value_t::object));
        if (objects_ == pending_.size()) pending_.emplace_back();
        ++objects_;
        return true;
    }
    bool key(std::string& name) {
        auto& entries = pending_[objects_ - 1];
        entries.emplace_back(name, nullptr);
        slot_ = &entries.back().second;
        return true;
    }
    bool end_object() {
        auto& entries = pending_[--objects_];
        auto& object = open_.back()->get_ref<Json::object_t&>();
        object.reserve(entries.size());
        if (HasRepeatedKey(entries)) {
            for (auto& [name, value] : entries) object[name] = std::move(value);
        } else {
            auto& pairs = static_cast<Json::object_t::Container&>(object);
            for (auto& [name, value] : entries) pairs.emplace_back(std::move(name), std::move(value));
        }
        entries.clear();
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(Place(Json::value_t::array));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    using Entries = std::vector<std::pair<std::string, Json>>;

    template <class Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    // Where a new value goes: the root, the end of the open array, or the slot of the key
    // just read (valid until the next key of that object).
    template <class Value>
    Json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<Value>(value));
            return &items.back();
        }
        *slot_ = Json(std::forward<Value>(value));
        return slot_;
    }
    bool HasRepeatedKey(const Entries& entries) {
        if (entries.size() <= 8) {
            for (auto later = entries.begin(); later != entries.end(); ++later) {
                for (auto earlier = entries.begin(); earlier != later; ++earlier) {
                    if (earlier->first == later->first) return true;
                }
            }
            return false;
        }
        names_.clear();
        for (const auto& entry : entries) names_.push_back(entry.first);
        std::sort(names_.begin(), names_.end());
        return std::adjacent_find(names_.begin(), names_.end()) != names_.end();
    }

    Json& root_;
    std::vector<Json*> open_;  // the open arrays and objects, innermost last
    // One buffer per open object, innermost at objects_ - 1, kept for the next object at
    // that depth.
    std::vector<Entries> pending_;
    std::size_t objects_ = 0;
    Json* slot_ = nullptr;
    std::vector<std::string_view> names_;
};

// The whole file in one read; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string text;
    char chunk[16384];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) text.append(chunk, n);
    if (std::ferror(file.get())) return std::nullopt;
    return text;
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
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) throw ContentError(display + ": cannot read the file");
    Json document;
    try {
        DocumentBuilder builder(document);
        Json::sax_parse(text->data(), text->data() + text->size(), &builder);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(display + ": " + Position(*text, error.byte) + ": " + Reason(error.what()));
    }
    RefuseDeepNesting(document, display);
    return document;
}

bool StaysInsideFolder(const std::string& path) {
    // Paths here are POSIX ones: absolute ones start with "/", and ".." is a whole part
    // between slashes. Read as text: every asset path passes here at start-up.
    if (!path.empty() && path.front() == '/') return false;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (std::string_view(path).substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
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
