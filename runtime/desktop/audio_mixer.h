#pragma once
// Mixes the sounding clips into the output stream. The game thread says what sounds
// (Set) once a frame; the audio thread pulls samples (Mix) and moves each voice on by
// itself, so sound stays smooth between frames.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/audio/mp3.h"
#include "runtime/desktop/clip_decoder.h"

namespace runtime::desktop {

struct VoiceRequest {
    const void* key = nullptr;  // the source it belongs to (identity only)
    std::shared_ptr<const DecodedClip> clip;
    float time = 0.0f;   // where the game says the clip is, seconds
    float volume = 1.0f; // 0..1, mute and master volume included
    float pitch = 1.0f;
    bool loop = false;
    // Instead of `clip`: a loaded file's compressed bytes, decoded as they play.
    std::shared_ptr<const AudioClipData> stream;
};

class AudioMixer {
public:
    explicit AudioMixer(int outputRate) : rate_(outputRate) {}

    // The sources' main clips now: voices not listed stop. A voice already playing the
    // same clip keeps its own position unless the game's is far from it (a seek).
    void Set(const std::vector<VoiceRequest>& playing);
    // A one-shot from its start; it ends by itself.
    void PlayOneShot(std::shared_ptr<const DecodedClip> clip, float volume);
    // While paused nothing advances and the output is silent.
    void SetPaused(bool paused);

    // `frames` stereo frames of float samples into `out`.
    void Mix(float* out, int frames);
    size_t voiceCount() const;

    // How far the game's position may drift from the mixer's before it counts as a seek.
    static constexpr float kResyncSeconds = 0.15f;

private:
    struct Voice {
        std::shared_ptr<const DecodedClip> clip;
        std::shared_ptr<runtime::Mp3Stream> stream;
        double position = 0.0;  // clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    // False when the voice has ended.
    bool MixVoice(Voice& voice, float* out, int frames) const;
    static size_t Frames(const Voice& voice);
    static int Rate(const Voice& voice);
    // The two samples of frame `at`; false past the end.
    static bool Sample(Voice& voice, size_t at, float (&out)[2]);

    int rate_;
    mutable std::mutex mutex_;
    std::map<const void*, Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace runtime::desktop
