#include "runtime/desktop/desktop_audio.h"

#include <SDL.h>

#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "runtime/desktop/draw_passes.h"

namespace runtime::desktop {

namespace {
constexpr int kOutputRate = 48000;

void Pull(void* self, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

DesktopAudio::DesktopAudio(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)), mixer_(kOutputRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError_ = std::string("no sound: ") + SDL_GetError();
        return;
    }
    sdlAudio_ = true;
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 21 ms a buffer: short enough that a horn starts with the press.
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        deviceError_ = std::string("no sound: ") + SDL_GetError();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

DesktopAudio::~DesktopAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const DecodedClip> DesktopAudio::Decoded(AudioClip& clip) {
    // A clip loaded from the device plays from its own bytes; one still loading is not
    // the content folder's to decode.
    if (clip.data || clip.loadState == AudioClip::LoadState::Loading) return nullptr;
    auto found = clips_.find(&clip);
    if (found != clips_.end()) return found->second;
    std::string error;
    // The game keeps the clip as its content or its load declared it, as a headless run
    // does: a window that wrote the decoded length and state back would play another game
    // than the same session without a window, and than a replay of its recording.
    AudioClip probe = clip;
    std::shared_ptr<const DecodedClip> decoded = LoadClip(probe, contentDir_, error);
    if (!error.empty()) Debug::LogWarning("audio clip " + clip.name + " cannot play: " + error);
    clips_.emplace(&clip, decoded);
    if (decoded) byName_[clip.name] = decoded;
    return decoded;
}

// Every clip of a new scene, inactive objects too, is decoded when the scene arrives,
// so that a clip whose file does not decode is marked before anything tries to play it.
void DesktopAudio::DiscoverClips(const Engine& engine) {
    if (engine.activeScene().name == sceneSeen_ && engine.sceneRoots().size() == rootsSeen_) return;
    sceneSeen_ = engine.activeScene().name;
    rootsSeen_ = engine.sceneRoots().size();
    engine.ForEachObject(true, [&](GameObject& object) {
        for (auto& source : object.GetComponents<AudioSource>()) {
            if (source->clip) Decoded(*source->clip);
        }
        return false;
    });
}

void DesktopAudio::Sync(const Engine& engine, const AudioSystem& audio) {
    DiscoverClips(engine);
    const float master = AudioListener::volume();
    std::vector<VoiceRequest> playing;
    std::map<std::string, bool> mutedByObject;
    ForEachActive(engine, [&](GameObject& object) {
        for (auto& source : object.GetComponents<AudioSource>()) {
            if (!source->enabled) continue;
            mutedByObject[object.name] = source->mute;
            // A one-shot's clip need not be any source's own: decode it from the voice.
            for (const auto& voice : source->voices()) {
                if (voice.clip) Decoded(*voice.clip);
            }
            if (!source->isPlaying() || !source->clip) continue;
            auto decoded = Decoded(*source->clip);
            if (!decoded && !source->clip->data) continue;
            playing.push_back({source.get(), decoded, source->time(), source->mute ? 0.0f : source->volume() * master,
                               source->pitch, source->loop, source->clip->data});
        }
    });
    mixer_.Set(playing);
    mixer_.SetPaused(AudioListener::pause());
    // One-shots are known by the record of starts: those after the last one seen.
    const auto& played = audio.played();
    if (playedSeen_ > played.size()) playedSeen_ = 0;
    for (; playedSeen_ < played.size(); ++playedSeen_) {
        const auto& start = played[playedSeen_];
        if (!start.oneShot) continue;
        auto muted = mutedByObject.find(start.object);
        if (muted != mutedByObject.end() && muted->second) continue;
        auto clip = byName_.find(start.clip);
        if (clip != byName_.end()) mixer_.PlayOneShot(clip->second, start.volume * master);
    }
}

}  // namespace runtime::desktop
