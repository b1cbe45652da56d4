#pragma once
// Events of UI controls. Listeners come from two places: persistent calls bound in the
// scene (an operation of a component, with a fixed argument or the event's own value) and
// functions added by code. Persistent calls run first, in scene order.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

struct PersistentCall {
    Ref<Component> target;
    std::string method;
    Value argument;        // the fixed argument, when not dynamic
    bool dynamic = false;  // pass the event's value (a toggle's state, a slider's value)

    static void Describe(TypeBuilder<PersistentCall>& t) {
        t.Field("target", &PersistentCall::target);
        t.Field("method", &PersistentCall::method);
        t.Field("argument", &PersistentCall::argument);
        t.Field("dynamic", &PersistentCall::dynamic);
    }
};

namespace engine_detail {
// Calls the operation inside the dispatch boundary; a missing target or operation is logged.
void InvokePersistent(const PersistentCall& call, const Value& eventValue);
}  // namespace engine_detail

template <class... Args>
class Event {
public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const Value eventValue = ToValue(args...);
        for (const auto& call : std::vector<PersistentCall>(calls)) engine_detail::InvokePersistent(call, eventValue);
        for (const auto& listener : std::vector<std::function<void(Args...)>>(listeners_)) listener(args...);
    }

    static void Describe(TypeBuilder<Event>& t) { t.Field("calls", &Event::calls); }

private:
    static Value ToValue() { return {}; }
    template <class A>
    static Value ToValue(const A& value) {
        if constexpr (std::is_same_v<A, bool>) return Value(value);
        else if constexpr (std::is_integral_v<A>) return Value(static_cast<long long>(value));
        else if constexpr (std::is_floating_point_v<A>) return Value(static_cast<double>(value));
        else if constexpr (std::is_same_v<A, std::string>) return Value(value);
        else if constexpr (std::is_same_v<A, Vector2>) return Value(value);
        else return {};
    }
    std::vector<std::function<void(Args...)>> listeners_;
};
