/*
 * Connects four buttons to the shared folder playlist, without a progress bar or a saved state.
 * Next and Back move the index and then play through the same call as Play.
 */
#include "music/new_music_player.h"

void NewMusicPlayer::Start() {
    absolutePath = kMusicFolder;
    Ref<NewMusicPlayer> self = SelfAs<NewMusicPlayer>();
    Pause->onClick.AddListener([self] { if (self) self->source->Pause(); });
    Play->onClick.AddListener([self] { if (self) self->PlayCurrent(); });
    Next->onClick.AddListener([self] { if (self) self->StepAction(SeekDirection::Forward); });
    Back->onClick.AddListener([self] { if (self) self->StepAction(SeekDirection::Backward); });
    if (!source) source = gameObject().AddComponent<AudioSource>();
}

// The result is dropped: with no clip at the index, the source and the shown name stay unchanged.
void NewMusicPlayer::PlayCurrent() { PlayClipAtIndex(); }

void NewMusicPlayer::StepAction(SeekDirection direction) {
    Seek(direction);
    // In a playlist of one clip Seek wraps to the same clip, and without this stop PlayOrResume
    // would let it run on.
    if (source) source->Stop();
    PlayCurrent();
}

void NewMusicPlayer::Describe(TypeBuilder<NewMusicPlayer>& t) {
    t.Inherit<MusicFolderPlayer>();
    t.Op("PlayCurrent", &NewMusicPlayer::PlayCurrent);
}
