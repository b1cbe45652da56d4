#pragma once
// Calling a component's registered operation by name, as a scene control or a session
// script does.
#include <optional>
#include <string>

#include "platform/engine/reflect.h"

namespace runtime {

// Converts `argument` to the operation's parameter type and calls it inside the dispatch
// boundary. Returns an error message when the class has no such operation or the argument
// cannot be read as its parameter.
std::optional<std::string> InvokeOperation(Component& component, const std::string& method, const Value& argument);

// Reads `argument` as the parameter type; nullopt when it does not fit (a word for an int).
std::optional<Value> ConvertArgument(const Value& argument, OpDesc::Param param);

}  // namespace runtime
