#pragma once
// Writes a played session down as a session script that `torvel run` plays back to the
// same state: the seed, the screen size, the saved record it started from, the scene it
// opened, every frame's time (a `dt` line only where it changes), every input event
// before the frame that takes it in, and every N frames a `hash` line with the state
// hash it saw. The values behind each hash go to FILE.state, so a replay that drifts can
// name the first one that differs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/replay/state_journal.h"
#include "runtime/ui/input_event.h"
#include "runtime/vehicle/vehicle_input.h"

namespace app {

class Session;

class SessionRecorder {
public:
    // Starts the script with the seed, the screen and the record as they are now. Throws
    // std::runtime_error when FILE or FILE.state cannot be written.
    SessionRecorder(const std::filesystem::path& file, Session& session, std::uint32_t seed, long long hashEvery);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    void Load(const std::string& scene);
    void Screen(int width, int height);
    void Event(const runtime::InputEvent& event);
    // The game controller's input, written as a `drive` line when it changed: the replay
    // has no controller, and the runner's drive input adds up the same way.
    void Pad(const runtime::VehicleInput& pad);
    // The frame time the session must run, as the script will read it back: real frame
    // times are kept to a tenth of a millisecond so that runs of equal frames share a line.
    double FrameTime(double seconds);
    // After the session ran a frame of FrameTime's answer.
    void FrameDone();
    // Ends the script (also done by the destructor).
    void Finish();

    static std::filesystem::path StateFile(const std::filesystem::path& script);

private:
    void Line(const std::string& text);
    void FlushFrames();
    void StartingRecord();

    Session& session_;
    std::ofstream out_;
    StateJournalWriter journal_;
    long long hashEvery_;
    double frameTime_ = -1.0;
    long long pendingFrames_ = 0;
    int width_ = 0, height_ = 0;
    bool finished_ = false;
    runtime::VehicleInput pad_;
};

}  // namespace app
