#pragma once
// Sound sources. Headless, sources keep time without making a sound, so the game sees
// clips start, run and end as on the phone; the desktop front end plays them aloud.
#include <memory>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool mute = false;  // silent, but time runs on
    bool loop = false;
    // Starts the clip each time the source becomes enabled and active.
    bool playOnAwake = true;
    // Playback speed; time advances by frame time × pitch (negative counts as 0).
    float pitch = 1.0f;

    static void Describe(TypeBuilder<AudioSource>& t);

    // 0..1.
    float volume() const { return volume_; }
    void set_volume(float value) { volume_ = Mathf::Clamp01(value); }
    // The main clip is playing (not paused, not ended). One-shots do not count.
    bool isPlaying() const { return playing_; }
    // Seconds into the main clip; setting it seeks (kept within the clip's length).
    float time() const { return time_; }
    void set_time(float seconds);

    // From the start. A missing clip, or one not loaded (still loading, or a file that
    // never decoded), does not play.
    void Play();
    // Keeps the position; UnPause goes on from it.
    void Pause();
    void UnPause();
    // Back to the start, not playing.
    void Stop();
    // Plays `oneShot` over whatever plays, without changing `clip`; scaled by volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

    // Engine use: advance by `seconds` of playback time (the audio system's tick).
    void Advance(float seconds);
    // One-shots still sounding, seconds left of each.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        float remaining = 0.0f;
    };
    const std::vector<Voice>& voices() const { return voices_; }

private:
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<Voice> voices_;
};

// Sound files from the device's folders, loaded in the background.
class AudioClipLoader {
public:
    // `address` is "file://" and a phone path. The clip comes back Loading at once and
    // turns Loaded (with its length) or Failed only between frames, never during one:
    // in a headless session a load started in one frame is settled when the next begins;
    // in the window it settles at the first frame start after the file has been read, so
    // the game never waits for it. A file that is missing, empty, cut short or not MPEG
    // audio fails with one log line. Non-positional (2D), type found from the file.
    static std::shared_ptr<AudioClip> Load(const std::string& address);
};

// The ear of the scene; its static switches act on every source.
class AudioListener : public Behaviour {
public:
    static void Describe(TypeBuilder<AudioListener>& t);

    // Master volume 0..1.
    static float volume();
    static void set_volume(float value);
    // While paused no source advances.
    static bool pause();
    static void set_pause(bool value);
};
