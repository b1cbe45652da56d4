#include "runtime/content/diagnostics.h"

#include <mutex>
#include <set>

#include "runtime/core/scene_source.h"

namespace runtime::content {

namespace {
// The names files are reported by: few, and kept for the process.
const std::string* Interned(const std::string& file) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> names;
    std::lock_guard<std::mutex> lock(guard);
    return &*names.insert(file).first;
}
}  // namespace

const std::string kNoFile;

Where::Where() : file_(&kNoFile) {}

Where::Where(const std::string& file, std::string pointer) : pointer(std::move(pointer)), file_(Interned(file)) {}

Where Where::operator/(std::string_view key) const {
    // JSON Pointer escapes: "~" as "~0", "/" as "~1".
    std::string path;
    path.reserve(pointer.size() + 1 + key.size());
    path += pointer;
    path += '/';
    for (char c : key) {
        if (c == '~') path += "~0";
        else if (c == '/') path += "~1";
        else path += c;
    }
    return Where{file_, std::move(path)};
}

Where Where::operator/(std::size_t index) const {
    std::string path;
    path.reserve(pointer.size() + 8);
    path += pointer;
    path += '/';
    path += std::to_string(index);
    return Where{file_, std::move(path)};
}

std::string Describe(const Where& where, const std::string& message) {
    if (where.pointer.empty()) return where.file() + ": " + message;
    return where.file() + ": " + where.pointer + ": " + message;
}

void Diagnostics::Report(const Where& where, const std::string& message) {
    ++reported_;
    std::string text = Describe(where, message);
    if (errors_ == nullptr) throw ContentError(text);
    errors_->push_back(std::move(text));
}

}  // namespace runtime::content
