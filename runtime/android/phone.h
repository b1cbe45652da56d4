#pragma once
// The phone system of one session on the desktop. Every intent the game starts and every
// broadcast it sends is recorded in order (also an intent whose start then fails), with
// the phone's paths as the game wrote them. What a desktop can do with an intent it does:
// an http, https or mailto address is handed to the desktop's opener, started with an
// argument vector and never a shell; a share lands in an outbox folder under the device
// root. Any other intent (a store app's address, say) finds no app and fails.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/android.h"
#include "platform/engine/local_time.h"
#include "runtime/storage/device_fs.h"

namespace runtime {
class Engine;
}

namespace runtime::android {

// The session's local time: set by a script (or a fixed start), then running with the
// engine's real frame time; or the computer's own clock.
class LocalClock {
public:
    void Set(const LocalDateTime& at, double realtimeNow);
    // From the computer's local time now, then on with the frames as before, so a
    // recorded session can be replayed from its first reading.
    void SetFromWallClock(double realtimeNow);
    void UseWallClock() { wall_ = true; }
    LocalDateTime Now(double realtimeNow) const;

private:
    bool wall_ = false;
    LocalDateTime base_{2026, 1, 1, 0, 0, 0};
    double baseRealtime_ = 0.0;
};

class Phone {
public:
    // Becomes the current phone until destroyed; answers the engine's OpenURL.
    Phone(const DeviceFs& device, Engine& engine);
    ~Phone();
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;
    static Phone* TryCurrent();

    const DeviceFs& device() const { return device_; }
    LocalClock& clock() { return clock_; }
    // The opener's program and leading arguments; the address is appended as the last
    // argument. Empty (the default, for headless sessions) records and logs only.
    void SetOpener(std::vector<std::string> argv) { opener_ = std::move(argv); }

    void StartActivity(const AndroidIntent& intent);
    void SendBroadcast(const AndroidIntent& intent);
    void PlayShutterSound() { ++shutterSounds_; }
    // Draws the current frame into a PNG file at a host path; an error message if not.
    using FrameWriter = std::function<std::optional<std::string>(const std::filesystem::path&)>;
    void SetFrameWriter(FrameWriter writer) { frameWriter_ = std::move(writer); }
    const FrameWriter& frameWriter() const { return frameWriter_; }

    const std::vector<AndroidIntent>& intents() const { return intents_; }
    const std::vector<AndroidIntent>& broadcasts() const { return broadcasts_; }
    int shutterSounds() const { return shutterSounds_; }
    std::filesystem::path outbox() const { return device_.Root() / "outbox"; }

private:
    void View(const std::string& address);
    void ShareToOutbox(const AndroidIntent& share);

    const DeviceFs& device_;
    Engine& engine_;
    LocalClock clock_;
    std::vector<std::string> opener_;
    FrameWriter frameWriter_;
    std::vector<AndroidIntent> intents_;
    std::vector<AndroidIntent> broadcasts_;
    int shutterSounds_ = 0;
    Phone* previous_ = nullptr;
};

// "Intent { act=ACTION_VIEW dat=... pkg=... }", as the system describes one in errors.
std::string DescribeIntent(const AndroidIntent& intent);

}  // namespace runtime::android
