/*
 * Turns the calls made while a session is played into lines of a text script, with a state journal
 * beside it. The caller asks FrameTime for the time to use, runs the session with that answer and
 * then calls FrameDone; inputs go to Event and Pad before the frame that takes them in. Frames are
 * only counted until another line has to be written, and FlushFrames then puts the count ahead of
 * that line, which keeps the script in played order.
 */
#include "app/replay/session_recorder.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/script/value_text.h"
#include "app/session.h"
#include "platform/engine/local_time.h"

namespace app {

namespace {

std::string Number(float value) { return script::FormatFloat(value); }

// A word the script reads back as this exact string.
std::string Quoted(const std::string& text) {
    // Only quotes and backslashes are escaped: the three characters a"b are written as the six
    // characters "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string EventLine(const runtime::InputEvent& event) {
    using Kind = runtime::InputEvent::Kind;
    const std::string id = std::to_string(event.id);
    const std::string at = Number(event.at.x) + " " + Number(event.at.y);
    switch (event.kind) {
        case Kind::TouchBegin: return "touch begin " + id + " " + at;
        case Kind::TouchMove: return "touch move " + id + " " + at;
        case Kind::TouchEnd: return "touch end " + id;
        case Kind::TouchCancel: return "touch cancel " + id;
        case Kind::KeyDown: return "key down " + event.text;
        case Kind::KeyUp: return "key up " + event.text;
        case Kind::MouseDown: return "mouse down " + id;
        case Kind::MouseUp: return "mouse up " + id;
        case Kind::MouseMove: return "mouse move " + at;
        case Kind::MouseScroll: return "mouse scroll " + Number(event.amount);
        case Kind::PointerDown: return "pointer down " + id + " " + at;
        case Kind::PointerMove: return "pointer move " + id + " " + at;
        case Kind::PointerUp: return "pointer up " + id + " " + at;
        case Kind::PointerCancel: return "pointer cancel " + id;
        case Kind::PointerLeave: return "pointer leave " + id;
        case Kind::TypeText: return "typing text " + Quoted(event.text);
        case Kind::Backspace: return "typing backspace";
        case Kind::Submit: return "typing submit";
    }
    return "";
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

}  // namespace

std::filesystem::path SessionRecorder::StateFile(const std::filesystem::path& script) { return WithSuffix(script, ".state"); }

// Seed, clock and starting record are written here, ahead of any load or frame line, so the replay
// has them in place before it runs a frame.
SessionRecorder::SessionRecorder(const std::filesystem::path& file, Session& session, std::uint32_t seed, long long hashEvery)
    : session_(session), out_(file, std::ios::binary | std::ios::trunc), journal_(StateFile(file)), hashEvery_(hashEvery) {
    if (!out_) throw std::runtime_error("cannot write " + file.string());
    Line("# A played session, recorded by torvel play --record. Replay it with torvel run.");
    Line("# Every `hash` line checks the state at that frame against " + StateFile(file).filename().string() + ".");
    Line("seed " + std::to_string(seed));
    Line("clock " + LocalDateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"));
    StartingRecord();
}

SessionRecorder::~SessionRecorder() { Finish(); }

void SessionRecorder::StartingRecord() {
    Line("# The saved record the session started from.");
    auto& storage = session_.storage();
    for (const auto& [key, value] : storage.prefs().values()) {
        if (auto* integer = std::get_if<int>(&value)) {
            Line("prefs set int " + Quoted(key) + " " + std::to_string(*integer));
        } else if (auto* real = std::get_if<float>(&value)) {
            // The script has no literal for them; the replay starts without the key.
            if (!std::isfinite(*real)) Line("# prefs " + Quoted(key) + " holds a float the script cannot write");
            else Line("prefs set float " + Quoted(key) + " " + Number(*real));
        } else {
            const auto& text = std::get<std::string>(value);
            // A script line ends at the newline, so such a text is only noted in a comment and its
            // key is left out of the replay.
            if (text.find('\n') != std::string::npos) Line("# prefs " + Quoted(key) + " holds text over several lines");
            else Line("prefs set string " + Quoted(key) + " " + Quoted(text));
        }
    }
    for (const auto& [key, value] : storage.secure().values()) Line("secure set " + Quoted(key) + " " + std::to_string(value));
}

void SessionRecorder::Line(const std::string& text) { out_ << text << '\n'; }

// Writes the frames not yet in the script, if any, and starts counting again. It must run before
// any line that affects later frames: without it, three frames played before a key press would be
// replayed after it.
void SessionRecorder::FlushFrames() {
    if (pendingFrames_ > 0) Line("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
}

void SessionRecorder::Load(const std::string& scene) {
    FlushFrames();
    Line("load " + Quoted(scene));
}

void SessionRecorder::Screen(int width, int height) {
    if (width == width_ && height == height_) return;
    FlushFrames();
    width_ = width;
    height_ = height;
    Line("screen " + std::to_string(width) + " " + std::to_string(height));
}

void SessionRecorder::Event(const runtime::InputEvent& event) {
    FlushFrames();
    Line(EventLine(event));
}

void SessionRecorder::Pad(const runtime::VehicleInput& pad) {
    // A pad held steady adds no line, so it does not break up a run of counted frames.
    if (pad.throttle == pad_.throttle && pad.brake == pad_.brake && pad.steer == pad_.steer &&
        pad.handbrake == pad_.handbrake) {
        return;
    }
    pad_ = pad;
    FlushFrames();
    char text[160];
    // Nine significant digits are enough to read a float back exactly.
    std::snprintf(text, sizeof text, "drive throttle=%.9g brake=%.9g steer=%.9g handbrake=%d", pad.throttle, pad.brake,
                  pad.steer, pad.handbrake ? 1 : 0);
    Line(text);
}

// Returns the number parsed from the written text, not the rounded one, so session and replay step
// by the same double. 1/60 s is 166.67 tenths of a millisecond, rounds to 167 and is written
// 0.0167; a frame of 0 s becomes 0.0001.
double SessionRecorder::FrameTime(double seconds) {
    // The script's dt is above 0 and at most 10 s; the engine clamps a frame to 1/3 s anyway.
    const double kept = std::min(std::max(std::round(seconds * 1e4) / 1e4, 1e-4), 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", kept);
    const double read = *script::ParseReal(text);
    // `frameTime_` starts at -1, which no clamped time equals, so the first call writes a `dt`
    // line.
    if (read != frameTime_) {
        FlushFrames();
        Line(std::string("dt ") + text);
        frameTime_ = read;
    }
    return read;
}

void SessionRecorder::FrameDone() {
    ++pendingFrames_;
    const long long frame = session_.engine().clock().frameCount;
    // The engine's own frame count decides: with `hashEvery_` at 30, frames 30, 60 and 90 are
    // hashed. Zero or less turns hashing off.
    if (hashEvery_ <= 0 || frame % hashEvery_ != 0) return;
    // The frame just counted must stand in the script before its hash line, or the replay would
    // compare the state too early.
    FlushFrames();
    std::uint64_t hash = 0;
    const auto snapshot = TakeSnapshot(session_, &hash);
    Line("hash " + std::to_string(frame) + " " + HashText(hash));
    journal_.Write(frame, snapshot);
}

// Does its work once, even when called by hand and again by the destructor. Frames counted since
// the last line would otherwise be missing from the script's end.
void SessionRecorder::Finish() {
    if (finished_) return;
    finished_ = true;
    FlushFrames();
    out_.flush();
}

}  // namespace app
