#pragma once
// Script values as text: how readings print and how literals are read. Output must be
// the same bytes on every run, so floats print round-trip with %.9g and references print
// as scene paths, never as addresses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/reflect.h"

namespace app::script {

// A value read from the game. References print as "/Root/Child" (objects) or
// "/Root/Child#Type" (components), assets as their name; a missing one is null.
struct Reading {
    ValueKind kind = ValueKind::Int;
    Value value;  // long long, double, bool, string (also references), vectors, colour
    bool null = false;

    static Reading Null(ValueKind kind) { return Reading{kind, {}, true}; }
};

std::string FormatFloat(double value);
// Vectors and colours as "(x, y, z)", each component %.9g.
std::string FormatValue(const Value& value);
std::string FormatReading(const Reading& reading);

// Whole-text parses; nullopt when the text is not exactly one such literal.
std::optional<long long> ParseInteger(std::string_view text);
std::optional<double> ParseReal(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
// "x,y[,z[,w]]": exactly `count` reals.
std::optional<std::vector<double>> ParseComponents(std::string_view text, size_t count);

// A literal as a loosely typed value: bool, integer, real, else the text itself. Quoted
// text always stays a string.
Value LooseValue(const std::string& text, bool quoted);

}  // namespace app::script
