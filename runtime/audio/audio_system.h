#pragma once
// Keeps every audio source's time: the app calls Tick once a frame (AttachUiServices does
// it in the input phase, before Update). Headless it makes no sound; it records what
// started playing so that tests and session scripts can observe sounds.
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "runtime/audio/clip_loads.h"

namespace runtime {

class AudioSystem {
public:
    // The newest live AudioSystem is the one sources report to.
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    static AudioSystem* TryCurrent();

    // Advances the sources of active objects by `seconds` of real (unscaled) time: sound
    // goes on while the game is paused, unless AudioListener::pause is set.
    void Tick(float seconds);

    struct Played {
        int frame = 0;  // Time::frameCount() when it started
        std::string object;
        std::string clip;
        bool oneShot = false;
        float volume = 1.0f;  // source volume × one-shot scale
    };
    const std::vector<Played>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    void Record(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume);

    // Clips loaded from the device's files (AudioClipLoader).
    ClipLoads& loads() { return loads_; }

private:
    AudioSystem* previous_ = nullptr;
    // The sources of active objects as of the engine's last structure change: the scene's
    // walk is not repeated every frame.
    std::vector<Ref<AudioSource>> sources_;
    unsigned long long sourcesEngine_ = 0;  // the engine's identity and structure version
    unsigned long long sourcesVersion_ = 0;  // they were listed at
    std::vector<Played> played_;
    ClipLoads loads_;
};

}  // namespace runtime
