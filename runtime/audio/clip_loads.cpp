#include "runtime/audio/clip_loads.h"

#include <fstream>
#include <iterator>

#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/mp3.h"
#include "runtime/storage/device_fs.h"

namespace runtime {

ClipLoads::~ClipLoads() {
    for (auto& load : pending_) {
        if (load.outcome.valid()) load.outcome.wait();
    }
}

std::shared_ptr<AudioClip> ClipLoads::Start(const std::string& address) {
    auto clip = std::make_shared<AudioClip>();
    clip->loadState = AudioClip::LoadState::Loading;
    clip->path = address;
    std::future<Outcome> outcome;
    const DeviceFs* device = DeviceFs::TryCurrent();
    ResolvedPath resolved = device ? device->Resolve(address) : ResolvedPath{std::nullopt, "there is no device"};
    if (address.rfind("file://", 0) != 0) {
        std::promise<Outcome> now;
        now.set_value({nullptr, "only file:// addresses are loaded"});
        outcome = now.get_future();
    } else if (!resolved) {
        std::promise<Outcome> now;
        now.set_value({nullptr, resolved.error});
        outcome = now.get_future();
    } else {
        outcome = std::async(std::launch::async, [file = *resolved.path] {
            Outcome out;
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                out.error = "it cannot be opened";
                return out;
            }
            std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) {
                out.error = "it cannot be read";
                return out;
            }
            out.data = ProbeMp3(std::move(bytes), out.error);
            return out;
        });
    }
    pending_.push_back({address, clip, std::move(outcome)});
    return clip;
}

void ClipLoads::HandOver() {
    std::vector<Load> still;
    for (auto& load : pending_) {
        if (!wait_ && load.outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            still.push_back(std::move(load));
            continue;
        }
        Outcome outcome = load.outcome.get();
        AudioClip& clip = *load.clip;
        if (outcome.data) {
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
