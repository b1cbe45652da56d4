/*
 * Converts script values to text and back. Numbers are printed through AppendFloat, alone or as
 * the parts of a vector or colour, and FormatValue picks the form from the type held. The parsers
 * return nullopt instead of throwing, which lets LooseValue try them in turn.
 */
#include "app/script/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app::script {

namespace {
// The text of "%.9g", made without printf: state snapshots format some 100,000 numbers at
// a time, and printf's float formatting was most of their cost.
char* AppendFloat(char* out, char* end, double value) {
    // Nine significant digits are enough to restore any float; a double is rounded, so 1.0 / 3
    // prints as 0.333333333. The result points past the last character and nothing is terminated.
    // The error code is not looked at, so callers must leave room: 16 characters cover the longest
    // finite double.
    return std::to_chars(out, end, value, std::chars_format::general, 9).ptr;
}
}  // namespace

std::string FormatFloat(double value) {
    char buffer[64];
    return std::string(buffer, AppendFloat(buffer, buffer + sizeof buffer, value));
}

namespace {
// Takes at most four parts: 4 * 32 for the numbers, 6 for the separators and 2 for the brackets
// make 136 of the 160 bytes.
std::string Components(std::initializer_list<float> parts) {
    char buffer[4 * 40];
    char* out = buffer;
    *out++ = '(';
    bool first = true;
    for (float part : parts) {
        if (!first) out = std::copy_n(", ", 2, out);
        out = AppendFloat(out, out + 32, part);
        first = false;
    }
    *out++ = ')';
    return std::string(buffer, out);
}
}  // namespace

// Strings come out without quotes, so the string "null" prints the same as a missing value.
std::string FormatValue(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(double v) const { return FormatFloat(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Vector2& v) const { return Components({v.x, v.y}); }
        std::string operator()(const Vector3& v) const { return Components({v.x, v.y, v.z}); }
        std::string operator()(const Quaternion& v) const { return Components({v.x, v.y, v.z, v.w}); }
        std::string operator()(const Color& v) const { return Components({v.r, v.g, v.b, v.a}); }
    };
    return std::visit(Visitor{}, value);
}

// The null flag wins over whatever `value` holds.
std::string FormatReading(const Reading& reading) { return reading.null ? "null" : FormatValue(reading.value); }

std::optional<long long> ParseInteger(std::string_view text) {
    // from_chars does not accept a leading '+'. A lone "+" becomes empty here and is refused
    // below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseReal(std::string_view text) {
    // strtod accepts "inf", "nan" and hex floats; a script means plain decimals.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // Refuses leftovers, as in "1e", and overflow, as in "1e999".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// An empty piece fails, so "1,,3" and "1,2," are refused. So are blanks and brackets, which means
// FormatValue's "(1, 2)" does not read back.
std::optional<std::vector<double>> ParseComponents(std::string_view text, size_t count) {
    std::vector<double> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        auto part = ParseReal(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != count) return std::nullopt;
    return parts;
}

// Integer is tried before real, so "5" is a long long and "5.0" a double. An integer too large for
// long long, such as 9223372036854775808, falls through and becomes a double.
Value LooseValue(const std::string& text, bool quoted) {
    if (quoted) return text;
    if (auto flag = ParseBool(text)) return *flag;
    if (auto integer = ParseInteger(text)) return *integer;
    if (auto real = ParseReal(text)) return *real;
    return text;
}

}  // namespace app::script
