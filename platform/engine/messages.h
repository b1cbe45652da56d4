#pragma once
// Calling an operation of a component by its registered name, or through an interface it
// implements. Used where a scene links components that may be absent (a garage without
// its orbit camera): the call does nothing while the target is missing.
#include <functional>
#include <string>

#include "platform/engine/reflect.h"

// True when the target exists and has the operation; the operation's own failures are
// logged at the dispatch boundary as usual. A target without the operation logs one line.
bool SendMessage(const Ref<Component>& target, const std::string& operation, const Value& argument = {});

namespace engine_detail {
// Runs `call` inside the dispatch boundary, as the operation `operation` of `target`.
void Dispatch(Component& target, const char* operation, const std::function<void()>& call);
void LogMissingOperation(const Component& target, const char* operation);
}  // namespace engine_detail

// Calls an operation through an interface the target implements, on the same terms as
// SendMessage: nothing while the target is missing, one logged line when it does not
// implement `Interface`, and its own failures logged at the dispatch boundary as
// `operation`. True when the call was made.
template <class Interface, class Target, class Call>
bool CallAs(const Ref<Target>& target, const char* operation, Call&& call) {
    Component* component = target.get();
    if (component == nullptr) return false;
    auto* typed = dynamic_cast<Interface*>(component);
    if (typed == nullptr) {
        engine_detail::LogMissingOperation(*component, operation);
        return false;
    }
    engine_detail::Dispatch(*component, operation, [&] { call(*typed); });
    return true;
}
