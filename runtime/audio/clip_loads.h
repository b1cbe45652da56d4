#pragma once
// Sound files loaded from the device while the game goes on: one background thread reads
// and checks the files one after another (ten at once would crowd the main thread off a
// phone's few cores), and the game sees the outcome only when HandOver runs
// between frames, in the order the loads were started. A headless session hands over
// with waiting, so a load started in one frame is settled when the next begins whatever
// the threads' timing; the window hands over only what has finished and never waits.
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/assets.h"

namespace runtime {

class ClipLoads {
public:
    ClipLoads() = default;
    // Drops the loads not begun and waits for the one being read.
    ~ClipLoads();
    ClipLoads(const ClipLoads&) = delete;
    ClipLoads& operator=(const ClipLoads&) = delete;

    // A clip in the Loading state for "file://" and a phone path, read from the current
    // device.
    std::shared_ptr<AudioClip> Start(const std::string& address);
    // Settles the loads that have finished (all of them when waiting).
    void HandOver();

    bool waitsAtFrameStart() const { return wait_; }
    void set_waitsAtFrameStart(bool wait) { wait_ = wait; }
    size_t pending() const { return pending_.size(); }

    struct Outcome {
        std::shared_ptr<AudioClipData> data;
        std::string error;
    };

private:
    void Work();

    struct Load {
        std::string address;
        std::shared_ptr<AudioClip> clip;
        std::future<Outcome> outcome;
    };
    std::vector<Load> pending_;
    bool wait_ = true;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Outcome()>> queue_;
    bool stopping_ = false;
    std::thread worker_;  // started by the first load
};

}  // namespace runtime
