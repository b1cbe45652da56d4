// How `expect` compares: tolerances, operators per kind, literals that do not fit.
#include "app/script/expectations.h"

#include <gtest/gtest.h>

#include "app/script/script_error.h"

namespace {

using namespace app::script;

// Takes a double whatever the caller passes, so Real(0.1f) holds the float widened to about
// 0.1000000015, not 0.1; the tolerance has to cover that gap.
Reading Real(double v) { return {ValueKind::Float, v}; }
Reading Whole(long long v) { return {ValueKind::Int, v}; }

TEST(Expectations, ComparisonsFollowTheKindAndTolerance) {
    struct Case {
        Reading actual;
        const char* op;
        const char* literal;
        bool holds;
    };
    // The rows bracket the tolerance: 1.00009 equals 1 and 1.0002 does not. Ordering respects it
    // too: 0.99995 counts as equal to 1, which makes < false and <= true. Vectors get it as well,
    // and a colour literal of three numbers matches an alpha of 1.
    const Case cases[] = {
        {Real(0.1f), "==", "0.1", true},           // a 32-bit float still equals its decimal
        {Real(1.00009), "==", "1", true},
        {Real(1.0002), "==", "1", false},
        {Real(0.99995), "<", "1", false},          // equal within tolerance is not less
        {Real(0.99995), "<=", "1", true},
        {Real(1.5), ">", "1", true},
        {Whole(5), ">=", "5", true},
        {Whole(5), "!=", "4", true},
        {Whole(5), "<", "5.5", true},
        {{ValueKind::Bool, true}, "==", "true", true},
        {{ValueKind::String, std::string("Garage")}, "!=", "Garage", false},
        {{ValueKind::Vector3, Vector3(1, 2, 3.00001f)}, "==", "1,2,3", true},
        {{ValueKind::Vector3, Vector3(1, 2, 3)}, "!=", "1,2,3.1", true},
        {{ValueKind::Color, Color(1, 0, 0, 1)}, "==", "1,0,0", true},
        {Reading::Null(ValueKind::ObjectRef), "==", "null", true},
        {{ValueKind::ObjectRef, std::string("/Root/Car")}, "==", "/Root/Car", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compare(c.actual, *ParseOp(c.op), Token{c.literal}, "x"), c.holds) << FormatReading(c.actual) << " " << c.op << " " << c.literal;
    }
}

TEST(Expectations, LiteralsOrOperatorsThatDoNotApplyAreScriptErrors) {
    // Equal applies to each of these kinds, so only the literal can be what throws: not a number,
    // not true or false, and two components where three are needed.
    const std::pair<Reading, const char*> cases[] = {
        {Real(1), "abc"},
        {{ValueKind::Bool, true}, "yes"},
        {{ValueKind::Vector3, Vector3()}, "1,2"},
    };
    for (const auto& [actual, literal] : cases) EXPECT_THROW(Compare(actual, CompareOp::Equal, Token{literal}, "x"), ScriptError);
    // Here the literals fit their kinds and the operator is what fails, since strings and bools
    // have no order.
    EXPECT_THROW(Compare({ValueKind::String, std::string("a")}, CompareOp::Less, Token{"b"}, "x"), ScriptError);
    EXPECT_THROW(Compare({ValueKind::Bool, true}, CompareOp::Greater, Token{"false"}, "x"), ScriptError);
}

}  // namespace
