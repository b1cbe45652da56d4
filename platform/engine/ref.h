#pragma once
// Handles to engine objects. A handle never dangles: once its target is destroyed (or
// when it was never set) it reads as missing, and dereferencing a missing handle throws
// MissingReferenceError, which the engine's dispatch boundary catches and logs.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

class Object;

struct MissingReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace engine_detail {
bool IsDestroyed(const Object* object);
[[noreturn]] void ThrowMissing(const char* typeName);
}  // namespace engine_detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.weak()), raw_(other.get()) {}

    // The target, or nullptr when it is missing.
    T* get() const {
        if (raw_ == nullptr || target_.expired() || engine_detail::IsDestroyed(raw_)) return nullptr;
        return raw_;
    }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (target == nullptr) engine_detail::ThrowMissing(typeid(T).name());
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }

    // Identity, not liveness: two handles to the same object compare equal even after
    // it is gone; a missing handle equals nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    const std::weak_ptr<T>& weak() const { return target_; }
    std::shared_ptr<T> lock() const { return get() ? target_.lock() : nullptr; }

    // Cast to a derived or related type; missing when the target is not one.
    template <class U>
    Ref<U> As() const {
        auto strong = lock();
        return Ref<U>(std::dynamic_pointer_cast<U>(strong));
    }

private:
    std::weak_ptr<T> target_;
    T* raw_ = nullptr;
};
