/*
 * Keeps the playing state of an audio source without producing sound: whether its clip runs or is
 * paused, the position in it, and a countdown for each one-shot. Play and PlayOneShot accept only
 * a loaded clip and report the start to the current audio system, if there is one. Advance then
 * moves the position, ends or wraps the clip and drops finished one-shots. The listener's volume
 * and pause are shared by all sources.
 */
#include "platform/engine/audio.h"

#include <cmath>

#include "runtime/audio/audio_system.h"
#include "runtime/ui/describe.h"

namespace {
float g_listenerVolume = 1.0f;
bool g_listenerPause = false;

bool Ready(const std::shared_ptr<AudioClip>& clip) {
    return clip != nullptr && clip->loadState == AudioClip::LoadState::Loaded;
}

void Report(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
    if (auto* system = runtime::AudioSystem::TryCurrent()) system->Record(source, clip, oneShot, volume);
}
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    runtime::DescribeEnabled(t);
    t.Field("clip", &AudioSource::clip);
    t.Field("mute", &AudioSource::mute);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("pitch", &AudioSource::pitch);
    t.Property<float>("volume", [](AudioSource& x) { return x.volume(); },
                      [](AudioSource& x, const float& v) { x.set_volume(v); });
    t.Property<float>("time", [](AudioSource& x) { return x.time(); },
                      [](AudioSource& x, const float& v) { x.set_time(v); });
    t.Property<bool>("isPlaying", [](AudioSource& x) { return x.isPlaying(); }, nullptr);
    t.Op("Play", &AudioSource::Play);
    t.Op("Pause", &AudioSource::Pause);
    t.Op("UnPause", &AudioSource::UnPause);
    t.Op("Stop", &AudioSource::Stop);
}

void AudioSource::set_time(float seconds) {
    const float length = clip ? clip->length : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, length);
}

void AudioSource::Play() {
    // Rewinds and clears a pause first, so a clip that is not loaded leaves the source stopped,
    // not in its former state.
    Stop();
    if (!Ready(clip)) return;
    playing_ = true;
    Report(*this, *clip, false, volume_);
}

void AudioSource::Pause() {
    // At most one of playing_ and paused_ is true. Pausing a stopped source does nothing, so
    // UnPause cannot start it.
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0.0f;
    voices_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!Ready(oneShot)) return;
    voices_.push_back({oneShot, volumeScale, oneShot->length});
    Report(*this, *oneShot, true, volume_ * volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A switched-off source falls silent and forgets its place, as on the phone.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float seconds) {
    if (paused_) return;
    // Pitch scales the elapsed time: 0.5 s at pitch 2 moves 1 s through the clip. A zero or
    // negative pitch holds the position.
    const float step = seconds * (pitch > 0.0f ? pitch : 0.0f);
    for (auto& voice : voices_) voice.remaining -= step;
    std::erase_if(voices_, [](const Voice& voice) { return voice.remaining <= 0.0f; });
    if (!playing_) return;
    const float length = clip ? clip->length : 0.0f;
    time_ += step;
    if (time_ < length) return;
    // The remainder keeps the overshoot, so a loop does not drift: 3.25 s in a 3 s clip becomes
    // 0.25 s. Without the length test an empty clip would turn time_ into NaN.
    if (loop && length > 0.0f) {
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioListener::Describe(TypeBuilder<AudioListener>& t) { runtime::DescribeEnabled(t); }
float AudioListener::volume() { return g_listenerVolume; }
void AudioListener::set_volume(float value) { g_listenerVolume = Mathf::Clamp01(value); }
bool AudioListener::pause() { return g_listenerPause; }
void AudioListener::set_pause(bool value) { g_listenerPause = value; }
