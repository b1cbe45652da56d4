#pragma once
// Timed sequences: member functions returning Routine, written as C++20 coroutines.
//
//   Routine Menumanager::ShowMessage() {
//       MessageBox->SetActive(true);
//       co_await Wait(1.0f);          // scaled seconds; frozen while the time scale is 0
//       MessageBox->SetActive(false);
//   }
//   StartCoroutine(ShowMessage());    // runs at once up to the first wait
//
// Every wait resumes no earlier than the next frame. A sequence belongs to the behaviour
// that started it and ends when that behaviour stops it or when its object is deactivated
// or destroyed. A sequence that throws is ended and the exception logged.
// Take a sequence's parameters by value: a reference parameter dangles after the first wait.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

struct AsyncOperation;

namespace engine_detail {
struct WaitScaled { double seconds; };
struct WaitReal { double seconds; };
struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitFixedStep {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitOperation { std::shared_ptr<AsyncOperation> operation; };
struct WaitChild { std::coroutine_handle<> child; };
using WaitSpec = std::variant<std::monostate, WaitScaled, WaitReal, WaitNextFrame, WaitEndOfFrame,
                              WaitFixedStep, WaitUntil, WaitOperation, WaitChild>;
}  // namespace engine_detail

// Seconds of scaled game time.
inline engine_detail::WaitScaled Wait(float seconds) { return {seconds}; }
// Seconds of real time, unaffected by the time scale.
inline engine_detail::WaitReal WaitRealtime(float seconds) { return {seconds}; }
inline engine_detail::WaitNextFrame NextFrame() { return {}; }
// After the frame has been drawn (screen capture).
inline engine_detail::WaitEndOfFrame EndOfFrame() { return {}; }
inline engine_detail::WaitFixedStep NextFixedStep() { return {}; }
// Checked once per frame after the updates.
inline engine_detail::WaitUntil Until(std::function<bool()> condition) { return {std::move(condition)}; }
inline engine_detail::WaitUntil While(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

class Routine {
public:
    struct promise_type {
        engine_detail::WaitSpec pending;
        std::exception_ptr error;
        bool finished = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class WaitKind>
        std::suspend_always await_transform(WaitKind wait) {
            pending = std::move(wait);
            return {};
        }
        std::suspend_always await_transform(const std::shared_ptr<AsyncOperation>& operation) {
            pending = engine_detail::WaitOperation{operation};
            return {};
        }
        // Awaiting another sequence runs it under the same behaviour and resumes when it ends.
        std::suspend_always await_transform(Routine child) {
            pending = engine_detail::WaitChild{child.release()};
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the engine's scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};
