#pragma once
// Calling an operation of a component by its registered name. Used where a scene links
// components whose classes may not be in this build (a garage without its orbit camera):
// the call does nothing while the target is missing.
#include <string>

#include "platform/engine/reflect.h"

// True when the target exists and has the operation; the operation's own failures are
// logged at the dispatch boundary as usual. A target without the operation logs one line.
bool SendMessage(const Ref<Component>& target, const std::string& operation, const Value& argument = {});
