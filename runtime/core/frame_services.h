#pragma once
// The services that live beside the engine (input, audio, physics, drawing, the saved
// record, mail, adverts) and the frame phase each one runs in. A phase runs its services
// in the order they joined, so `Engine::Frame` shows every phase and `Engine::DescribeFrame`
// names who is in it.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

namespace runtime {

template <class... Args>
class ServiceList {
public:
    using Service = std::function<void(Args...)>;

    // The ticket is what the service leaves with; services that live as long as the
    // engine never need it.
    int Join(std::string name, Service service) {
        const bool none = !service;
        entries_.push_back(Entry{nextTicket_, std::move(name), std::move(service), none});
        return nextTicket_++;
    }
    void Leave(int ticket) {
        for (auto& entry : entries_) {
            if (entry.ticket == ticket) entry.left = true;
        }
        // A service may leave from inside a run, even its own (a window closed while
        // drawing): the entry is kept, and not called, until the run is over.
        if (running_ == 0) Compact();
    }
    void Run(Args... args) {
        ++running_;
        // By index over a deque: a service may join others while the list runs (they run
        // from the next call) without moving the one that is running.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].left) entries_[i].service(args...);
        }
        if (--running_ == 0) Compact();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : entries_) {
            if (!entry.left) out.push_back(entry.name);
        }
        return out;
    }
    bool empty() const { return names().empty(); }

private:
    struct Entry {
        int ticket;
        std::string name;
        Service service;
        bool left = false;
    };
    void Compact() { std::erase_if(entries_, [](const Entry& entry) { return entry.left; }); }

    std::deque<Entry> entries_;
    int nextTicket_ = 1;
    int running_ = 0;
};

struct FrameServices {
    ServiceList<> beginFrame;          // before phase 1 (background loads settle)
    ServiceList<> input;               // phase 3
    ServiceList<float> physicsStep;    // inside each fixed step, after FixedUpdate
    ServiceList<> contacts;            // after each physics step
    ServiceList<> render;              // phase 7
    ServiceList<> endOfFrame;          // after the frame (the record commits)
    ServiceList<const std::vector<std::shared_ptr<GameObject>>&> sceneChanged;  // survivors
};

}  // namespace runtime
