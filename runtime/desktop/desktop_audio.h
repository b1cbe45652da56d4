#pragma once
// Sound on the desktop: the scene's audio sources, as the headless audio system keeps
// them, played aloud through SDL. Catalogue clips are decoded when a scene first shows
// them; clips loaded from the device's files play from their compressed bytes.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/audio/audio_system.h"
#include "runtime/core/engine.h"
#include "runtime/desktop/audio_mixer.h"

namespace runtime::desktop {

class DesktopAudio {
public:
    // Opens the default sound output. With no output device the game runs silent: the
    // object still works and `deviceError()` says why.
    explicit DesktopAudio(std::filesystem::path contentDir);
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // After each frame: what the sources play now, and the one-shots started since.
    void Sync(const Engine& engine, const AudioSystem& audio);

    const std::string& deviceError() const { return deviceError_; }
    AudioMixer& mixer() { return mixer_; }

private:
    std::shared_ptr<const DecodedClip> Decoded(AudioClip& clip);
    void DiscoverClips(const Engine& engine);

    std::filesystem::path contentDir_;
    AudioMixer mixer_;
    unsigned device_ = 0;
    bool sdlAudio_ = false;
    std::string deviceError_;
    std::map<const AudioClip*, std::shared_ptr<const DecodedClip>> clips_;
    std::map<std::string, std::shared_ptr<const DecodedClip>> byName_;
    size_t playedSeen_ = 0;
    std::string sceneSeen_;
    size_t rootsSeen_ = 0;
};

}  // namespace runtime::desktop
