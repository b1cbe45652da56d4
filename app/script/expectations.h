#pragma once
// How `expect` compares a reading with the script's literal. Floats and vector components
// match within 1e-4 (absolute); the ordering operators keep to that tolerance, so a value
// that is == is neither < nor >. Strings, booleans and references take == and != only.
#include <optional>
#include <string>
#include <string_view>

#include "app/script/script_text.h"
#include "app/script/value_text.h"

namespace app::script {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

inline constexpr double kTolerance = 1e-4;

std::optional<CompareOp> ParseOp(std::string_view text);
// Throws ScriptError when the literal cannot be read as the reading's kind or the
// operator does not apply to it. `what` names the value in that message.
bool Compare(const Reading& actual, CompareOp op, const Token& expected, const std::string& what);

}  // namespace app::script
