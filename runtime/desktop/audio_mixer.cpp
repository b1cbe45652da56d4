/*
 * Keeps two sets of voices, resamples each to the output rate and sums them into one stereo
 * buffer. Set replaces the main voices, matched by key so that a continuing one keeps its place,
 * while PlayOneShot only adds. Mix advances them all and drops those that have ended. One mutex
 * guards the voices and the pause flag, because Mix runs on the audio thread; it holds the lock
 * for the whole buffer, so the other calls may wait for it.
 */
#include "runtime/desktop/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace runtime::desktop {

void AudioMixer::Set(const std::vector<VoiceRequest>& playing) {
    std::lock_guard lock(mutex_);
    std::map<const void*, Voice> next;
    for (const VoiceRequest& request : playing) {
        Voice voice;
        voice.clip = request.clip;
        if (!voice.clip && request.stream) {
            auto old = main_.find(request.key);
            // A voice already reading these bytes keeps its decoder (and its place in them).
            const bool reading = old != main_.end() && old->second.stream && &old->second.stream->data() == request.stream.get();
            voice.stream = reading ? old->second.stream : std::make_shared<runtime::Mp3Stream>(request.stream);
        }
        // Also drops a request with neither clip nor stream, which Rate could not handle, and
        // keeps zero lengths away from the fmod in MixVoice.
        if (Frames(voice) == 0) continue;
        const double rate = Rate(voice);
        const double wanted = static_cast<double>(request.time) * rate;
        auto old = main_.find(request.key);
        // At 44100 frames a second the tolerance is about 6615 frames: if the game says 88200 and
        // the voice is at 90000, the voice stays at 90000 and no jump is heard.
        const bool same = old != main_.end() && old->second.clip == voice.clip && old->second.stream == voice.stream &&
                          std::abs(old->second.position - wanted) < kResyncSeconds * rate;
        voice.position = same ? old->second.position : wanted;
        voice.volume = std::clamp(request.volume, 0.0f, 1.0f);
        voice.pitch = std::max(request.pitch, 0.0f);
        voice.loop = request.loop;
        next[request.key] = std::move(voice);
    }
    main_ = std::move(next);
}

void AudioMixer::PlayOneShot(std::shared_ptr<const DecodedClip> clip, float volume) {
    if (!clip || clip->frames() == 0) return;
    std::lock_guard lock(mutex_);
    // Each call adds a voice of its own, so the same clip can overlap itself.
    oneShots_.push_back({std::move(clip), nullptr, 0.0, std::clamp(volume, 0.0f, 1.0f), 1.0f, false});
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return main_.size() + oneShots_.size();
}

size_t AudioMixer::Frames(const Voice& voice) {
    if (voice.clip) return voice.clip->frames();
    return voice.stream ? voice.stream->data().frames : 0;
}

int AudioMixer::Rate(const Voice& voice) { return voice.clip ? voice.clip->rate : voice.stream->data().rate; }

bool AudioMixer::Sample(Voice& voice, size_t at, float (&out)[2]) {
    const float* frame = voice.clip ? voice.clip->samples.data() + at * 2 : voice.stream->Frame(at);
    if (frame == nullptr) return false;
    out[0] = frame[0];
    out[1] = frame[1];
    return true;
}

bool AudioMixer::MixVoice(Voice& voice, float* out, int frames) const {
    const size_t count = Frames(voice);
    const double length = static_cast<double>(count);
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 in a 48000 Hz output moves by 0.5.
    // At pitch 0 the voice stays on one spot and does not end.
    const double step = voice.pitch * Rate(voice) / static_cast<double>(rate_);
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            voice.position = std::fmod(voice.position, length);
        }
        // Linear interpolation between neighbouring frames: clips are at their own rate.
        const auto at = static_cast<size_t>(voice.position);
        // The last frame blends into the first when looping, so the seam is smooth; otherwise it
        // blends with itself.
        const size_t next = at + 1 < count ? at + 1 : (voice.loop ? 0 : at);
        const float t = static_cast<float>(voice.position - static_cast<double>(at));
        float a[2], b[2];
        // A stream that stops decoding ends its voice.
        if (!Sample(voice, at, a) || !Sample(voice, next, b)) return false;
        for (int c = 0; c < 2; ++c) out[i * 2 + c] += (a[c] + (b[c] - a[c]) * t) * voice.volume;
        voice.position += step;
    }
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    // Cleared before the pause check, so a paused mixer hands out silence and not whatever the
    // buffer held.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (auto it = main_.begin(); it != main_.end();) {
        // An ended main clip stays silent until the game says otherwise.
        if (!MixVoice(it->second, out, frames)) it = main_.erase(it);
        else ++it;
    }
    for (size_t i = 0; i < oneShots_.size();) {
        if (!MixVoice(oneShots_[i], out, frames)) oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
        else ++i;
    }
    // Limited only after all voices are summed: 0.8 and 0.7 make 1.5, which goes out as 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace runtime::desktop
