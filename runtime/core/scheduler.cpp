/*
 * Drives coroutines from one wait to the next. Start takes over a routine's handle, keeps it in an
 * entry and runs it at once to its first wait. Suspend turns what the routine yielded into a kind
 * of wait, and the frame, fixed-step and end-of-frame passes go through ResumeWhere to find the
 * entries to continue. Finish destroys the coroutine and marks its entry Done, and Compact erases
 * such entries later. A sequence stopped from inside its own body is only flagged, and Resume ends
 * it at its next suspension.
 */
#include "runtime/core/scheduler.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "runtime/core/clock.h"
#include "runtime/core/engine.h"

namespace runtime {

namespace {
// Joins several lambdas into one visitor, so that std::visit picks the lambda by the type of wait
// held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A wait of 0.4f means 0.4 seconds: widening the float directly would add 6e-9 s and push
// the end of a wait one frame late whenever the deadline falls exactly on a frame.
double AsDecimal(double seconds) {
    // to_chars writes the shortest text that reads back as the same float, so 0.4f gives "0.4",
    // and parsing that as a double gives the nearest double to 0.4. If parsing failed, wide would
    // keep the original value.
    const float narrow = static_cast<float>(seconds);
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, narrow).ptr;
    double wide = seconds;
    std::from_chars(text, end, wide);
    return wide;
}

std::string Describe(const Behaviour* owner) {
    if (owner == nullptr) return "a sequence";
    return "a sequence of " + Engine::TypeName(*owner) + " on \"" + owner->gameObject().name + "\"";
}
}  // namespace

// A coroutine handle doesn't free its frame by itself, so the frames still suspended have to be
// destroyed here.
Scheduler::~Scheduler() { StopEverything(); }

Coroutine Scheduler::Start(Behaviour& owner, Routine routine) {
    auto handle = routine.release();
    if (!handle) return {};
    Entry* entry = Add(owner, handle);
    // The id is copied before the resume because a routine that runs to its end there can have its
    // entry erased by Compact.
    const auto id = entry->id;
    Resume(*entry);
    return Coroutine{id};
}

Scheduler::Entry* Scheduler::Add(Behaviour& owner, Routine::Handle handle) {
    auto entry = std::make_unique<Entry>();
    // Ids start at 1, which leaves 0 free to mean that no sequence is waiting.
    entry->id = nextId_++;
    entry->handle = handle;
    entry->owner = &owner;
    // The raw owner pointer can't show whether the object still exists, so this weak reference is
    // kept beside it for ResumeWhere to test.
    entry->ownerAlive = owner.weak_from_this();
    entry->doneFlag = std::make_shared<bool>(false);
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

void Scheduler::Resume(Entry& entry) {
    // A wait on a sequence that ended synchronously resumes the waiter at once, so loop.
    for (;;) {
        entry.running = true;
        ++depth_;
        entry.handle.resume();
        --depth_;
        entry.running = false;
        auto& promise = entry.handle.promise();
        // A sequence that throws ends here without going through ResumeWaiter. Finish still sets
        // its done flag, and that flag is what lets a waiting sequence go on.
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& error) {
                Debug::LogError("Exception in " + Describe(entry.owner) + ": " + error.what());
            } catch (...) {
                Debug::LogError("Exception in " + Describe(entry.owner) + ": unknown error");
            }
            Finish(entry);
            break;
        }
        // The stopped flag is found here when the sequence was stopped while it ran; its frame can
        // be destroyed now that it is suspended again.
        if (promise.finished || entry.stopped) {
            Finish(entry);
            ResumeWaiter(entry);
            break;
        }
        Suspend(entry);
        if (entry.kind == Kind::Child && *entry.childDone) continue;
        break;
    }
    if (depth_ == 0) Compact();
}

void Scheduler::ResumeWaiter(const Entry& child) {
    // The waiting sequence goes on in the same phase, as if the child's end were its own.
    if (child.waiterId == 0) return;
    for (auto& candidate : entries_) {
        if (candidate->id == child.waiterId) {
            // A waiter that was stopped or is running must not be resumed, nor one that has since
            // moved on to another kind of wait.
            if (candidate->kind == Kind::Child && !candidate->running && !candidate->stopped) Resume(*candidate);
            return;
        }
    }
}

void Scheduler::Suspend(Entry& entry) {
    auto& promise = entry.handle.promise();
    entry.yieldFrame = clock_.frameCount;
    // Dropping what the previous wait held also releases whatever its condition had captured.
    entry.condition = nullptr;
    entry.operation = nullptr;
    entry.childDone = nullptr;
    // Taking the wait leaves monostate behind, which the visitor reads as a wait for the next
    // frame.
    auto next = std::exchange(promise.pending, std::monostate{});
    std::visit(Overloaded{
                   [&](std::monostate) { entry.kind = Kind::NextFrame; },
                   [&](engine_detail::WaitScaled& wait) {
                       entry.kind = Kind::Scaled;
                       entry.deadline = clock_.time + AsDecimal(wait.seconds);
                   },
                   [&](engine_detail::WaitReal& wait) {
                       entry.kind = Kind::Real;
                       entry.deadline = clock_.realtime + AsDecimal(wait.seconds);
                   },
                   [&](engine_detail::WaitNextFrame&) { entry.kind = Kind::NextFrame; },
                   [&](engine_detail::WaitEndOfFrame&) { entry.kind = Kind::EndOfFrame; },
                   [&](engine_detail::WaitFixedStep&) { entry.kind = Kind::FixedStep; },
                   [&](engine_detail::WaitUntil& wait) {
                       entry.kind = Kind::Until;
                       entry.condition = std::move(wait.condition);
                   },
                   [&](engine_detail::WaitOperation& wait) {
                       entry.kind = Kind::Operation;
                       entry.operation = std::move(wait.operation);
                   },
                   [&](engine_detail::WaitChild& wait) {
                       entry.kind = Kind::Child;
                       // From here the new entry owns the child's frame, and Finish will destroy
                       // it.
                       auto child = Routine::Handle::from_address(wait.child.address());
                       // The child gets the same owner, so StopAll or the owner's destruction ends
                       // both sequences.
                       Entry* childEntry = Add(*entry.owner, child);
                       // The flag is shared because the child's entry may be erased before this
                       // sequence looks at the result.
                       entry.childDone = childEntry->doneFlag;
                       childEntry->waiterId = entry.id;
                       Resume(*childEntry);
                   },
               },
               next);
}

bool Scheduler::Due(Entry& entry) {
    // A frame wait takes at least one frame, however short: a wait of 0 seconds yielded in frame 7
    // has already reached its deadline but resumes in frame 8 at the earliest.
    const bool laterFrame = clock_.frameCount > entry.yieldFrame;
    switch (entry.kind) {
        // The epsilon lets a clock that falls just short of the deadline through rounding still
        // count as having reached it.
        case Kind::Scaled: return laterFrame && clock_.time + Clock::kEpsilon >= entry.deadline;
        case Kind::Real: return laterFrame && clock_.realtime + Clock::kEpsilon >= entry.deadline;
        case Kind::NextFrame: return laterFrame;
        case Kind::Until: {
            if (!laterFrame) return false;
            try {
                return !entry.condition || entry.condition();
            } catch (const std::exception& error) {
                Debug::LogError("Exception in " + Describe(entry.owner) + ": " + error.what());
                // The entry is only flagged here, and ResumeWhere finishes it as soon as Due
                // returns, so a throwing condition is not called again.
                entry.stopped = true;
                return false;
            }
        }
        case Kind::Operation: return laterFrame && (!entry.operation || entry.operation->isDone);
        case Kind::Child: return *entry.childDone;
        default: return false;
    }
}

void Scheduler::ResumeWhere(Kind kind) {
    // Holding the depth above zero for the whole pass stops nested resumes from compacting, which
    // would shift the entries under the index.
    ++depth_;
    // Index loop: sequences started while resuming are appended and wait for a later frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.kind == Kind::Done || entry.running) continue;
        // expired() must come first, because the owner pointer may be read only while the object
        // exists.
        if (entry.stopped || entry.ownerAlive.expired() || entry.owner->destroyed()) {
            Finish(entry);
            continue;
        }
        // Ready stands for the whole frame pass, which tests each wait through Due. The other two
        // passes resume every entry of their own kind without a further test.
        const bool due = kind == Kind::Ready ? (entry.kind != Kind::EndOfFrame && entry.kind != Kind::FixedStep && Due(entry))
                                             : entry.kind == kind;
        if (entry.stopped) {
            Finish(entry);
            continue;
        }
        if (due) Resume(entry);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void Scheduler::ResumeFrame() { ResumeWhere(Kind::Ready); }
void Scheduler::ResumeFixedStep() { ResumeWhere(Kind::FixedStep); }
void Scheduler::ResumeEndOfFrame() { ResumeWhere(Kind::EndOfFrame); }

void Scheduler::Finish(Entry& entry) {
    if (entry.kind == Kind::Done) return;
    // Done is set before the frame is destroyed, so if a destructor in the frame stops this
    // sequence again, the call returns at once.
    entry.kind = Kind::Done;
    *entry.doneFlag = true;
    if (entry.handle) {
        auto handle = std::exchange(entry.handle, {});
        handle.destroy();
    }
}

void Scheduler::Stop(Behaviour& owner, Coroutine coroutine) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner && entry->id == coroutine.id && entry->kind != Kind::Done) {
            entry->stopped = true;
            // Destroying a coroutine that is not suspended is undefined, so a running one keeps
            // its frame until Resume sees the flag.
            if (!entry->running) Finish(*entry);
        }
    }
    if (depth_ == 0) Compact();
}

void Scheduler::StopAll(const Behaviour& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner && entry->kind != Kind::Done) {
            entry->stopped = true;
            if (!entry->running) Finish(*entry);
        }
    }
    if (depth_ == 0) Compact();
}

void Scheduler::StopEverything() {
    for (auto& entry : entries_) {
        entry->stopped = true;
        if (!entry->running) Finish(*entry);
    }
    if (depth_ == 0) Compact();
}

void Scheduler::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->kind == Kind::Done; });
}

size_t Scheduler::running() const {
    // Finished entries can stay in the list until the next Compact, so they have to be left out of
    // the count.
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const std::unique_ptr<Entry>& entry) { return entry->kind != Kind::Done; }));
}

}  // namespace runtime
