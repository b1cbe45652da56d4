#pragma once
// The in-car player of the player's own MP3 files: the panel's Play, Pause, Next and Back,
// the track name, a progress bar that counts game time and moves on to the next track at
// the end, and a loading indicator while the first Play scans the Music folder.
#include "music/music_folder.h"

class MusicPlayer3 : public MusicFolderPlayer {
public:
    // Reached from the app's files folder: the phone's shared Music folder.
    static constexpr const char* kMusicFolder = "../../../../storage/emulated/0/Music";
    // After the scan, the first track starts this many seconds (scaled) later.
    static constexpr float kStartDelay = 0.5f;
    // The saved "IsLoaded": the folder has not been scanned since the player started, or has.
    static constexpr int kNotScanned = 2;
    static constexpr int kScanned = 3;

    Ref<GameObject> PlayBtn;
    Ref<GameObject> PauseBtn;
    Ref<GameObject> Loading;
    Ref<Slider> MusicLength;
    bool stop = false;  // the progress bar holds still
    Ref<Animator> anim;

    void Start() override;
    void LateUpdate() override;

    void PlayCurrent();
    void OpenClose(bool state);

    static void Describe(TypeBuilder<MusicPlayer3>& t);

private:
    void Scan();
    void PauseAction();
    void StepAction(SeekDirection direction);
    void ShowPlaying(bool playing);
    Routine DelayedStart(float seconds);
};
