#pragma once
// Where a piece of content came from, and how its errors are reported: thrown at the first
// one while loading for play, or collected so the checker can list them all.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace runtime::content {

// A file as the user opened it and a JSON Pointer into it ("" is the whole document).
// A scene load makes one for nearly every value it reads and reports almost none, so the
// file's name is held once for the process and shared, and a place inside a parsed
// document is kept as the value's address: its pointer text is worked out only when a
// message needs it.
class Where {
public:
    Where();  // no file yet
    Where(const std::string& file, std::string pointer);
    // The whole of `document`, which must outlive this location and every one made from
    // it, unchanged.
    Where(const std::string& file, const nlohmann::ordered_json* document);

    const std::string& file() const { return *file_; }
    std::string pointer() const;

    Where operator/(std::string_view key) const;
    Where operator/(std::size_t index) const;

private:
    Where(const std::string* file, std::string pointer) : file_(file), pointer_(std::move(pointer)) {}
    Where(const std::string* file, const nlohmann::ordered_json* root, const nlohmann::ordered_json* at)
        : file_(file), root_(root), at_(at) {}
    const std::string* file_;
    std::string pointer_;  // when not inside a document
    const nlohmann::ordered_json* root_ = nullptr;
    const nlohmann::ordered_json* at_ = nullptr;
};

// "<file>: <pointer>: <message>", the one shape every content error takes.
std::string Describe(const Where& where, const std::string& message);

class Diagnostics {
public:
    // Collects into `errors` when given, otherwise throws ContentError at the first report.
    explicit Diagnostics(std::vector<std::string>* errors = nullptr) : errors_(errors) {}

    void Report(const Where& where, const std::string& message);
    bool collecting() const { return errors_ != nullptr; }
    std::size_t reported() const { return reported_; }

private:
    std::vector<std::string>* errors_;
    std::size_t reported_ = 0;
};

}  // namespace runtime::content
