#pragma once
// Runs timed sequences. Sequences resume in the order they were started; each belongs to
// a behaviour and dies with it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace runtime {

struct Clock;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    Coroutine Start(Behaviour& owner, Routine routine);
    void Stop(Behaviour& owner, Coroutine coroutine);
    void StopAll(const Behaviour& owner);
    void StopEverything();

    // Resumes sequences whose wait has ended: frame waits after Update, fixed-step waits
    // after each physics step, end-of-frame waits last.
    void ResumeFrame();
    void ResumeFixedStep();
    void ResumeEndOfFrame();

    size_t running() const;

private:
    enum class Kind { Ready, Scaled, Real, NextFrame, EndOfFrame, FixedStep, Until, Operation, Child, Done };
    struct Entry {
        unsigned long long id = 0;
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        std::weak_ptr<Object> ownerAlive;
        Kind kind = Kind::Ready;
        double deadline = 0.0;
        int yieldFrame = 0;
        std::function<bool()> condition;
        std::shared_ptr<AsyncOperation> operation;
        std::shared_ptr<bool> doneFlag;   // set when this sequence ends
        std::shared_ptr<bool> childDone;  // the sequence this one waits for
        unsigned long long waiterId = 0;  // the sequence waiting for this one
        bool running = false;
        bool stopped = false;
    };

    Entry* Add(Behaviour& owner, Routine::Handle handle);
    void Resume(Entry& entry);
    void Suspend(Entry& entry);
    bool Due(Entry& entry);
    void Finish(Entry& entry);
    void ResumeWaiter(const Entry& child);
    void Compact();
    void ResumeWhere(Kind kind);

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    unsigned long long nextId_ = 1;
    int depth_ = 0;  // nested resumes in progress; compaction waits for the outermost
};

}  // namespace runtime
