/*
 * Calls a component's operation given its name and a loosely typed value. The class's registry
 * entry supplies the operation and its parameter type, the value is converted to that type, and
 * the call then runs inside the current engine's Guard. Control calls and SendMessage both go
 * through InvokeOperation and log the error text it returns. Dispatch enters the same Guard
 * directly, for a caller that already holds the call.
 */
#include "runtime/core/operations.h"

#include <charconv>
#include <cmath>

#include "platform/engine/event.h"
#include "runtime/core/engine.h"

namespace runtime {

namespace {
// The whole text must be one number: "12" gives 12, while "12a", " 12", "+12", an empty string and
// a value too large for long long all give nullopt.
std::optional<long long> ParseInteger(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
std::optional<double> ParseReal(const std::string& text) {
    try {
        size_t used = 0;
        // stod throws when it finds no number or one out of range. It skips leading spaces, so "
        // 1.5" is read but "1.5 " fails the length check.
        double value = std::stod(text, &used);
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

// A value already of the parameter's type passes unchanged, and an empty one becomes that type's
// zero, false or empty string.
std::optional<Value> ConvertArgument(const Value& argument, OpDesc::Param param) {
    using Param = OpDesc::Param;
    switch (param) {
        case Param::None: return Value{};
        case Param::String:
            if (std::holds_alternative<std::string>(argument)) return argument;
            if (std::holds_alternative<std::monostate>(argument)) return Value(std::string());
            return std::nullopt;
        case Param::Bool:
            if (std::holds_alternative<bool>(argument)) return argument;
            if (auto* text = std::get_if<std::string>(&argument)) {
                if (*text == "true") return Value(true);
                if (*text == "false") return Value(false);
            }
            // A nonzero integer counts as true, but the text "1" is refused: only "true" and
            // "false" are read as words.
            if (auto* integer = std::get_if<long long>(&argument)) return Value(*integer != 0);
            if (std::holds_alternative<std::monostate>(argument)) return Value(false);
            return std::nullopt;
        case Param::Int:
            if (std::holds_alternative<long long>(argument)) return argument;
            // Only a whole real fits an int: 3.0 becomes 3, while 3.5 ends in nullopt instead of
            // being rounded.
            if (auto* real = std::get_if<double>(&argument); real && std::trunc(*real) == *real) {
                return Value(static_cast<long long>(*real));
            }
            if (auto* text = std::get_if<std::string>(&argument)) {
                if (auto parsed = ParseInteger(*text)) return Value(*parsed);
            }
            if (std::holds_alternative<std::monostate>(argument)) return Value(0LL);
            return std::nullopt;
        case Param::Float:
            if (std::holds_alternative<double>(argument)) return argument;
            if (auto* integer = std::get_if<long long>(&argument)) return Value(static_cast<double>(*integer));
            if (auto* text = std::get_if<std::string>(&argument)) {
                if (auto parsed = ParseReal(*text)) return Value(*parsed);
            }
            if (std::holds_alternative<std::monostate>(argument)) return Value(0.0);
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> InvokeOperation(Component& component, const std::string& method, const Value& argument) {
    // The lookup uses the object's dynamic type, so a class derived from a registered one needs an
    // entry of its own.
    const auto* type = ComponentRegistry::Instance().TypeOfInstance(component);
    if (type == nullptr) return "component class " + Engine::TypeName(component) + " is not registered";
    const auto* op = type->FindOp(method);
    if (op == nullptr) return type->name + " has no operation " + method;
    auto converted = ConvertArgument(argument, op->param);
    if (!converted) return type->name + "." + method + " cannot take that argument";
    // From here the result is nullopt whatever happens inside Guard, so it means the call was
    // handed over, not that the operation succeeded.
    Engine::Current().Guard(&component, method.c_str(), [&] { op->invoke(static_cast<Component*>(&component), *converted); });
    return std::nullopt;
}

}  // namespace runtime

namespace engine_detail {
void Dispatch(Component& target, const char* operation, const std::function<void()>& call) {
    runtime::Engine::Current().Guard(&target, operation, call);
}

void LogMissingOperation(const Component& target, const char* operation) {
    Debug::LogError(runtime::Engine::TypeName(target) + " has no operation " + operation);
}

void InvokePersistent(const PersistentCall& call, const Value& eventValue) {
    Component* target = call.target.get();
    if (target == nullptr) {
        Debug::LogError("MissingReferenceException: the target of a control's call to " + call.method +
                        " has been destroyed or was never assigned");
        return;
    }
    // A dynamic call passes on the control's event value; any other uses the argument stored with
    // the call.
    if (auto error = runtime::InvokeOperation(*target, call.method, call.dynamic ? eventValue : call.argument)) {
        Debug::LogError(*error);
    }
}
}  // namespace engine_detail

bool SendMessage(const Ref<Component>& target, const std::string& operation, const Value& argument) {
    Component* component = target.get();
    // A missing target shows only in the false result, while a refused call is also logged.
    if (component == nullptr) return false;
    if (auto error = runtime::InvokeOperation(*component, operation, argument)) {
        Debug::LogError(*error);
        return false;
    }
    return true;
}
