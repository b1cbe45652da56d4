/*
 * Loads sound files in two stages: Start opens the file and queues a read for the single worker
 * thread, and HandOver later fills in the clip that Start returned. The worker touches no clip;
 * its result travels back through a future. mutex_ guards queue_ and stopping_, which both threads
 * use, while pending_ belongs to the thread that calls Start and HandOver. A refused or unreadable
 * file ends as a Failed clip and a warning.
 */
#include "runtime/audio/clip_loads.h"

#include <fcntl.h>

#include <filesystem>

#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/mp3.h"
#include "runtime/storage/device_fs.h"

namespace runtime {

namespace {

ClipLoads::Outcome ReadAndProbe(const DeviceFd& file) {
    ClipLoads::Outcome out;
    std::vector<unsigned char> bytes;
    if (!file.ReadAll(bytes)) {
        out.error = "it cannot be read";
        return out;
    }
    out.data = ProbeMp3(std::move(bytes), out.error);
    return out;
}

// The future is ready at once, so a refusal goes through HandOver like a failed read, and the clip
// stays Loading until then.
std::future<ClipLoads::Outcome> Refused(std::string why) {
    std::promise<ClipLoads::Outcome> now;
    now.set_value({nullptr, std::move(why)});
    return now.get_future();
}

}  // namespace

ClipLoads::~ClipLoads() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot check its condition, miss this change and then
        // sleep through the notification.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ClipLoads::Work() {
    for (;;) {
        std::packaged_task<Outcome()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so Start can queue more files while this one is read.
        task();
    }
}

std::shared_ptr<AudioClip> ClipLoads::Start(const std::string& address) {
    auto clip = std::make_shared<AudioClip>();
    clip->loadState = AudioClip::LoadState::Loading;
    clip->path = address;
    std::future<Outcome> outcome;
    const DeviceFs* device = DeviceFs::TryCurrent();
    // Opened here, on the game thread, through the device; the worker only reads.
    OpenedPath opened;
    if (device == nullptr) opened.error = "there is no device";
    else if (address.rfind("file://", 0) == 0) opened = device->Open(address, O_RDONLY);
    if (address.rfind("file://", 0) != 0) {
        outcome = Refused("only file:// addresses are loaded");
    } else if (!opened) {
        // Only a refusal or a missing device passes on its own message; another failed open gets
        // the general one.
        outcome = Refused(opened.refused || device == nullptr ? opened.error : "it cannot be opened");
    } else {
        std::packaged_task<Outcome()> task([file = std::move(opened.fd)] { return ReadAndProbe(file); });
        outcome = task.get_future();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
        wake_.notify_one();
    }
    pending_.push_back({address, clip, std::move(outcome)});
    return clip;
}

void ClipLoads::HandOver() {
    std::vector<Load> still;
    for (auto& load : pending_) {
        // A zero wait only polls. When wait_ is true the poll is skipped and get() below blocks
        // until the worker is done.
        if (!wait_ && load.outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            still.push_back(std::move(load));
            continue;
        }
        Outcome outcome = load.outcome.get();
        AudioClip& clip = *load.clip;
        if (outcome.data) {
            // Computed before the move below empties outcome.data. 441000 frames at 44100 a second
            // give 10 s.
            clip.length = static_cast<float>(static_cast<double>(outcome.data->frames) / outcome.data->rate);
            clip.data = std::move(outcome.data);
            clip.loadState = AudioClip::LoadState::Loaded;
        } else {
            clip.loadState = AudioClip::LoadState::Failed;
            const bool file = load.address.rfind("file://", 0) == 0;
            Debug::LogWarning("audio file " + load.address.substr(file ? 7 : 0) + " is skipped: " + outcome.error);
        }
    }
    pending_ = std::move(still);
}

}  // namespace runtime

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::string& address) {
    if (auto* audio = runtime::AudioSystem::TryCurrent()) return audio->loads().Start(address);
    auto clip = std::make_shared<AudioClip>();
    clip->loadState = AudioClip::LoadState::Failed;
    Debug::LogWarning("audio file " + address + " is skipped: there is no audio system");
    return clip;
}
