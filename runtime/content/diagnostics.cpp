/*
 * Turns a place in a content document into the text of an error, then throws that text or adds it
 * to a list. Stepping down with operator/ just moves an address while the child exists, and
 * switches to written-out pointer text once it does not. Describe asks pointer() for the text,
 * which searches the document from its root for the held address.
 */
#include "runtime/content/diagnostics.h"

#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/core/scene_source.h"

namespace runtime::content {

namespace {
// The names files are reported by: few, and kept for the process.
const std::string* Interned(const std::string& file) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> names;
    std::lock_guard<std::mutex> lock(guard);
    // Set nodes do not move when more names are added, so the address stays good; a name seen
    // before gives back the copy already held.
    return &*names.insert(file).first;
}
}  // namespace

const std::string kNoFile;

Where::Where() : file_(&kNoFile) {}

Where::Where(const std::string& file, std::string pointer) : file_(Interned(file)), pointer_(std::move(pointer)) {}

Where::Where(const std::string& file, const nlohmann::ordered_json* document)
    : file_(Interned(file)), root_(document), at_(document) {}

namespace {
// JSON Pointer escapes: "~" as "~0", "/" as "~1".
void AppendKey(std::string& path, std::string_view key) {
    path += '/';
    for (char c : key) {
        if (c == '~') path += "~0";
        else if (c == '/') path += "~1";
        else path += c;
    }
}

// Compares addresses, not values, so two equal values stay distinct. A branch that fails is cut
// back to the mark: looking for the 7 in {"a": [5, 7]}, path goes "/a", "/a/0", "/a", "/a/1".
bool AppendPathTo(const nlohmann::ordered_json& node, const nlohmann::ordered_json* target, std::string& path) {
    if (&node == target) return true;
    const std::size_t mark = path.size();
    if (node.is_object()) {
        for (const auto& item : node.items()) {
            AppendKey(path, item.key());
            if (AppendPathTo(item.value(), target, path)) return true;
            path.resize(mark);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            path += '/';
            path += std::to_string(i);
            if (AppendPathTo(node[i], target, path)) return true;
            path.resize(mark);
        }
    }
    return false;
}
}  // namespace

std::string Where::pointer() const {
    if (root_ == nullptr) return pointer_;
    std::string path;
    AppendPathTo(*root_, at_, path);
    return path;
}

Where Where::operator/(std::string_view key) const {
    if (root_ != nullptr && at_->is_object()) {
        if (auto child = at_->find(key); child != at_->end()) return Where{file_, root_, &*child};
    }
    // There is no such child to point at, so the path is kept as text; with no root, later steps
    // from the result land here too.
    std::string path = pointer();
    path.reserve(path.size() + 1 + key.size());
    AppendKey(path, key);
    return Where{file_, std::move(path)};
}

Where Where::operator/(std::size_t index) const {
    if (root_ != nullptr && at_->is_array() && index < at_->size()) return Where{file_, root_, &(*at_)[index]};
    std::string path = pointer();
    path += '/';
    path += std::to_string(index);
    return Where{file_, std::move(path)};
}

std::string Describe(const Where& where, const std::string& message) {
    const std::string pointer = where.pointer();
    if (pointer.empty()) return where.file() + ": " + message;
    return where.file() + ": " + pointer + ": " + message;
}

void Diagnostics::Report(const Where& where, const std::string& message) {
    // FieldWriter compares this count before and after a struct to tell whether a member failed.
    ++reported_;
    std::string text = Describe(where, message);
    if (errors_ == nullptr) throw ContentError(text);
    errors_->push_back(std::move(text));
}

}  // namespace runtime::content
