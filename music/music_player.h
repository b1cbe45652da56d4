#pragma once
// The car radio of the game's own tracks: previous, next and play, a progress bar that
// moves on to the next track at the end, a volume slider whose value is saved, and a pause
// that every later scene's radio keeps.
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/ui.h"

class MusicPlayer : public Behaviour {
public:
    // Without a saved volume the radio plays this loud.
    static constexpr float kDefaultVolume = 0.24f;

    int CurrewntMusicId = 0;
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<AudioClip>> Music;
    Ref<Slider> MusicLength;
    Ref<Slider> VolumeChange;
    bool stop = false;  // the progress bar holds still
    Ref<Animator> anim;

    void Start() override;
    void Update() override;

    // +1 next track, -1 previous, 0 play the current one unless it is playing.
    void StartAudio(int ChangeMusic);
    void StopAudio();
    void AudioVolume();
    void MusiclegthTozero();
    void OpenClose(bool state);

    static void Describe(TypeBuilder<MusicPlayer>& t);
};
