#pragma once
// The reduced folder player: Play, Pause, Next and Back over the clips the scene gives it,
// with no progress bar, loading indicator or automatic advance. Its Play never scans: its
// playlist always exists, so the scan the full player does on the first Play never runs.
#include "music/music_folder.h"

class NewMusicPlayer : public MusicFolderPlayer {
public:
    // Never created by this player.
    static constexpr const char* kMusicFolder = "../../../../storage/emulated/0/Music/";

    void Start() override;
    void PlayCurrent();

    static void Describe(TypeBuilder<NewMusicPlayer>& t);

private:
    void StepAction(SeekDirection direction);
};
