#include "runtime/content/diagnostics.h"

#include "runtime/core/scene_source.h"

namespace runtime::content {

Where Where::operator/(const std::string& key) const {
    // JSON Pointer escapes: "~" as "~0", "/" as "~1".
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return Where{file, pointer + "/" + escaped};
}

Where Where::operator/(std::size_t index) const { return Where{file, pointer + "/" + std::to_string(index)}; }

std::string Describe(const Where& where, const std::string& message) {
    if (where.pointer.empty()) return where.file + ": " + message;
    return where.file + ": " + where.pointer + ": " + message;
}

void Diagnostics::Report(const Where& where, const std::string& message) {
    ++reported_;
    std::string text = Describe(where, message);
    if (errors_ == nullptr) throw ContentError(text);
    errors_->push_back(std::move(text));
}

}  // namespace runtime::content
