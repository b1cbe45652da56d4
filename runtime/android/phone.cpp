/*
 * Answers the game's calls to the phone on a desktop: intents, addresses, sharing and the local
 * time. The Android functions at the end pass intents to the current Phone, whose StartActivity
 * records them and then picks a route: a chooser share becomes files in the outbox, a web or mail
 * address goes to the opener command, and the rest throws ActivityNotFoundException. The engine's
 * URL opening takes the same route but turns that exception into a warning. LocalClock supplies
 * the time, from the system or from a set moment plus elapsed engine time.
 */
#include "runtime/android/phone.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>

#include "platform/engine/log.h"
#include "runtime/core/engine.h"

extern char** environ;

namespace runtime::android {

namespace {
Phone*& CurrentPhone() {
    static Phone* current = nullptr;
    return current;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Addresses a desktop has an app for.
bool DesktopCanView(const std::string& address) {
    return StartsWith(address, "http://") || StartsWith(address, "https://") || StartsWith(address, "mailto:");
}
}  // namespace

void LocalClock::Set(const LocalDateTime& at, double realtimeNow) {
    wall_ = false;
    base_ = at;
    baseRealtime_ = realtimeNow;
}

// Reads the system time once and makes it the base; from then on the clock follows engine
// realtime, not the system clock.
void LocalClock::SetFromWallClock(double realtimeNow) {
    LocalClock wall;
    wall.UseWallClock();
    Set(wall.Now(realtimeNow), realtimeNow);
}

LocalDateTime LocalClock::Now(double realtimeNow) const {
    using namespace std::chrono;
    if (wall_) {
        const std::time_t now = system_clock::to_time_t(system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        // std::tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    }
    // Whole seconds only: 2.9 elapsed counts as 2. A realtime before the base counts as 0, so the
    // clock never shows a moment earlier than the one set.
    const auto elapsed = static_cast<long long>(std::floor(std::max(0.0, realtimeNow - baseRealtime_)));
    const sys_days day = year_month_day{year{base_.year}, month{static_cast<unsigned>(base_.month)},
                                        std::chrono::day{static_cast<unsigned>(base_.day)}};
    // Calendar arithmetic carries over days, months and leap years: 2024-02-28 23:59:50 plus 15
    // seconds is 2024-02-29 00:00:05. No time zone takes part, so there are no daylight saving
    // jumps.
    const auto at = day + hours{base_.hour} + minutes{base_.minute} + seconds{base_.second} + seconds{elapsed};
    const auto atDay = floor<days>(at);
    const year_month_day date{atDay};
    const hh_mm_ss time{at - atDay};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

// Empty parts are left out, and the extras and the chooser title are not shown at all.
std::string DescribeIntent(const AndroidIntent& intent) {
    std::string text = "Intent { act=" + intent.action;
    if (!intent.data.empty()) text += " dat=" + intent.data;
    if (!intent.type.empty()) text += " typ=" + intent.type;
    if (!intent.package.empty()) text += " pkg=" + intent.package;
    return text + " }";
}

Phone::Phone(const DeviceFs& device, Engine& engine) : device_(device), engine_(engine) {
    previous_ = CurrentPhone();
    CurrentPhone() = this;
    engine_.urlOpener() = [this](const std::string& url) {
        AndroidIntent view;
        view.action = "ACTION_VIEW";
        view.data = url;
        try {
            StartActivity(view);
        } catch (const ActivityNotFoundException& failure) {
            // Opening an address never fails for the game; the system only says so.
            Debug::LogWarning(std::string("OpenURL: ") + failure.what());
        }
    };
}

Phone::~Phone() {
    // The opener set in the constructor captures `this`, so it must not stay with the engine after
    // the phone is gone.
    engine_.urlOpener() = nullptr;
    if (CurrentPhone() == this) CurrentPhone() = previous_;
}

Phone* Phone::TryCurrent() { return CurrentPhone(); }

void Phone::StartActivity(const AndroidIntent& intent) {
    // Recorded before it is tried, so a failed start is seen too.
    intents_.push_back(intent);
    Debug::Log("Start activity " + DescribeIntent(intent));
    // Both conditions are needed: a send without a chooser matches neither route and ends in the
    // exception below.
    if (intent.chooserTitle && intent.action == "ACTION_SEND") {
        ShareToOutbox(intent);
        return;
    }
    // A view aimed at a particular package is not handed to the desktop, even for a web address;
    // it throws as if the app were not installed.
    if (intent.action == "ACTION_VIEW" && intent.package.empty() && DesktopCanView(intent.data)) {
        View(intent.data);
        return;
    }
    throw ActivityNotFoundException("No Activity found to handle " + DescribeIntent(intent));
}

void Phone::SendBroadcast(const AndroidIntent& intent) {
    broadcasts_.push_back(intent);
    Debug::Log("Broadcast " + DescribeIntent(intent));
}

void Phone::View(const std::string& address) {
    // With no opener set the call still succeeds for the game; the intent is already recorded and
    // logged.
    if (opener_.empty()) return;
    std::vector<std::string> words = opener_;
    words.push_back(address);
    std::vector<char*> argv;
    // The pointers lead into `words`, which must not change until the spawn. The address is one
    // argument of its own and no shell reads it, so it needs no quoting.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp returns its error code instead of setting errno, and looks the command up in
    // PATH.
    if (const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
        throw ActivityNotFoundException("No Activity found to handle " + address + ": cannot start " + opener_[0]);
    }
    // The opener hands the address on and exits; reap it off the game thread.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

void Phone::ShareToOutbox(const AndroidIntent& share) {
    std::error_code error;
    std::filesystem::create_directories(outbox(), error);
    // The count covers all recorded intents, this one included: a share that follows one view is
    // named share-2.
    const std::string stem = "share-" + std::to_string(intents_.size());
    std::ofstream(outbox() / (stem + ".txt"), std::ios::binary) << share.extra("EXTRA_TEXT");
    const std::string stream = share.extra("EXTRA_STREAM");
    // A share of text alone ends here, with just the .txt file written.
    if (stream.empty()) return;
    const auto source = device_.Open(stream, O_RDONLY);
    if (!source) {
        Debug::LogWarning("Share: the attached file " + stream + " is not there");
        return;
    }
    std::vector<unsigned char> bytes;
    // The copy keeps the extension of the source: photo.png shared as the third intent becomes
    // share-3.png.
    const auto copy = outbox() / (stem + std::filesystem::path(stream).extension().string());
    if (!source.fd.ReadAll(bytes)) {
        Debug::LogWarning("Share: cannot copy " + stream + " to the outbox: " + std::strerror(errno));
        return;
    }
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open ignores the write and stays failed, so this one test covers
    // opening as well as writing.
    if (!out) Debug::LogWarning("Share: cannot copy " + stream + " to the outbox: it cannot be written");
}

}  // namespace runtime::android

// ---- the platform's Android and Uri, answered by the current phone

AndroidIntent Android::CreateChooser(AndroidIntent target, std::string title) {
    // The title is set on the target itself, with no wrapping intent, so the action stays
    // ACTION_SEND and StartActivity can test both.
    target.chooserTitle = std::move(title);
    return target;
}

namespace {
runtime::android::Phone& RequirePhone() {
    auto* phone = runtime::android::Phone::TryCurrent();
    // The same exception type as for an intent nothing handles, so a caller needs only one
    // handler.
    if (phone == nullptr) throw ActivityNotFoundException("no phone system in this session");
    return *phone;
}
}  // namespace

void Android::StartActivity(const AndroidIntent& intent) { RequirePhone().StartActivity(intent); }
void Android::SendBroadcast(const AndroidIntent& intent) { RequirePhone().SendBroadcast(intent); }
void Android::PlayShutterSound() {
    // Without a phone this does nothing, unlike the two calls above, which throw.
    if (auto* phone = runtime::android::Phone::TryCurrent()) phone->PlayShutterSound();
}
std::string Android::ParseUri(const std::string& address) { return address; }

// The current phone's clock comes first, so a session with a set date sees that date. Without an
// engine realtime counts as 0; without a phone the system clock answers and ignores it.
LocalDateTime LocalDateTime::Now() {
    auto* engine = runtime::Engine::TryCurrent();
    const double realtime = engine ? engine->clock().realtime : 0.0;
    if (auto* phone = runtime::android::Phone::TryCurrent()) return phone->clock().Now(realtime);
    runtime::android::LocalClock wall;
    wall.UseWallClock();
    return wall.Now(realtime);
}
