/*
 * Decides whether a reading satisfies an operator and a literal from the script. Compare picks the
 * path by the reading's kind: references and nulls by their printed text, numbers through Ordered,
 * and the rest through EqualityOnly, which refuses ordering operators. The literal is parsed only
 * once the kind is known, so the same text can serve as a number, a string or a vector.
 */
#include "app/script/expectations.h"

#include <cmath>
#include <vector>

#include "app/script/script_error.h"

namespace app::script {

std::optional<CompareOp> ParseOp(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

namespace {

// With a tolerance of 0.0001, 1.00005 against 1 is ==, <= and >=, but neither < nor >, because the
// strict operators must clear the tolerance. A tolerance of 0 gives plain comparison.
bool Ordered(double a, double b, CompareOp op, double tolerance) {
    switch (op) {
        case CompareOp::Equal: return std::fabs(a - b) <= tolerance;
        case CompareOp::NotEqual: return std::fabs(a - b) > tolerance;
        case CompareOp::Less: return a < b - tolerance;
        case CompareOp::LessEqual: return a <= b + tolerance;
        case CompareOp::Greater: return a > b + tolerance;
        case CompareOp::GreaterEqual: return a >= b - tolerance;
    }
    return false;
}

bool EqualityOnly(CompareOp op, bool equal, const std::string& what, const char* kind) {
    if (op != CompareOp::Equal && op != CompareOp::NotEqual) {
        throw ScriptError(what + " is " + kind + ": compare it with == or != only");
    }
    // True when the operator and the outcome agree: == with equal values, or != with different
    // ones.
    return (op == CompareOp::Equal) == equal;
}

std::vector<double> Parts(const Value& value) {
    if (auto* v = std::get_if<Vector2>(&value)) return {v->x, v->y};
    if (auto* v = std::get_if<Vector3>(&value)) return {v->x, v->y, v->z};
    if (auto* v = std::get_if<Quaternion>(&value)) return {v->x, v->y, v->z, v->w};
    if (auto* v = std::get_if<Color>(&value)) return {v->r, v->g, v->b, v->a};
    return {};
}

}  // namespace

bool Compare(const Reading& actual, CompareOp op, const Token& expected, const std::string& what) {
    const std::string& text = expected.text;
    auto mismatch = [&](const char* wanted) {
        return ScriptError(what + " is " + wanted + "; \"" + text + "\" is not one");
    };
    bool reference = actual.kind == ValueKind::ObjectRef || actual.kind == ValueKind::ComponentRef ||
                     actual.kind == ValueKind::AssetRef;
    // Nulls are settled before the switch, which takes the value out of the variant by its kind.
    if (actual.null || reference) {
        return EqualityOnly(op, FormatReading(actual) == text, what, "a reference (null or a path)");
    }
    switch (actual.kind) {
        case ValueKind::Int:
        case ValueKind::Enum:
        case ValueKind::Float: {
            double a = std::holds_alternative<long long>(actual.value) ? static_cast<double>(std::get<long long>(actual.value))
                                                                       : std::get<double>(actual.value);
            // A whole reading against a whole literal is compared exactly. Against a literal such
            // as 2.5 it falls through to the real parse, still with no tolerance, so 3 > 2.5
            // holds.
            if (auto whole = ParseInteger(text); whole && std::holds_alternative<long long>(actual.value)) {
                return Ordered(a, static_cast<double>(*whole), op, 0.0);
            }
            auto b = ParseReal(text);
            if (!b) throw mismatch("a number");
            return Ordered(a, *b, op, std::holds_alternative<long long>(actual.value) ? 0.0 : kTolerance);
        }
        case ValueKind::Bool: {
            auto b = ParseBool(text);
            if (!b) throw mismatch("true or false");
            return EqualityOnly(op, std::get<bool>(actual.value) == *b, what, "true or false");
        }
        case ValueKind::String: return EqualityOnly(op, std::get<std::string>(actual.value) == text, what, "a string");
        default: break;
    }
    // The number of parts in the reading sets how many the literal must have.
    auto mine = Parts(actual.value);
    auto theirs = ParseComponents(text, mine.size());
    // A colour may leave out its alpha, which then counts as 1: `1,0,0` is compared as 1,0,0,1.
    if (!theirs && actual.kind == ValueKind::Color) {
        theirs = ParseComponents(text, 3);
        if (theirs) theirs->push_back(1.0);
    }
    if (!theirs) throw mismatch(mine.size() == 2 ? "a vector x,y" : mine.size() == 3 ? "a vector x,y,z" : "x,y,z,w");
    bool equal = true;
    // Each part must match within the tolerance by itself; the differences are not added up.
    for (size_t i = 0; i < mine.size(); ++i) equal = equal && std::fabs(mine[i] - (*theirs)[i]) <= kTolerance;
    return EqualityOnly(op, equal, what, "a vector");
}

}  // namespace app::script
