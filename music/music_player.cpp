/*
 * Plays a list of tracks in a ring on one audio source, with a slider as its clock. StartAudio
 * picks the track and clears the stop flag; Update adds frame time to the slider and, at the
 * clip's length, moves the index on and calls StartAudio again. StopAudio halts that clock and
 * saves the pause, which the next Start reads back.
 */
#include "music/music_player.h"

#include "flow/saved_record.h"
#include "music/music_folder.h"

void MusicPlayer::Start() {
    audioSource = GetComponent<AudioSource>();
    if (Music.empty()) {
        Debug::LogError("MusicPlayer on \"" + gameObject().name + "\" has no tracks");
        stop = true;
        return;
    }
    StartAudio(0);
    if (Prefs::GetInt(saved_record::kVolumeSaved) == saved_record::kYes) {
        const float volume = Prefs::GetFloat(saved_record::kVolume);
        audioSource->set_volume(volume);
        VolumeChange->set_value(volume);
    } else {
        audioSource->set_volume(kDefaultVolume);
    }
    // Comes after StartAudio, which clears the stop flag. The clip is already set by then, so a
    // later StartAudio(0) goes on from the pause.
    if (Prefs::GetInt(saved_record::kRadioPaused) == saved_record::kYes3) {
        audioSource->Pause();
        stop = true;
    }
}

void MusicPlayer::StartAudio(int ChangeMusic) {
    const int count = static_cast<int>(Music.size());
    if (count == 0) return;
    CurrewntMusicId += ChangeMusic;
    // With 3 tracks, 2 + 1 gives 3 and wraps to 0, and 0 - 1 gives -1 and wraps to 2.
    if (CurrewntMusicId >= count) CurrewntMusicId = 0;
    if (CurrewntMusicId < 0) CurrewntMusicId = count - 1;
    if (ChangeMusic == 0 && audioSource->isPlaying()) return;
    stop = false;
    const auto& track = Music[static_cast<size_t>(CurrewntMusicId)];
    // Previous and next start their track from the beginning; play goes on after a pause.
    if (ChangeMusic != 0) audioSource->Stop();
    // The slider clamps its value to its maximum, so a maximum below the track's length would keep
    // Update from ever seeing the end.
    MusicLength->set_maxValue(track->length);
    PlayOrResume(*audioSource, track);
}

void MusicPlayer::Update() {
    if (stop || !audioSource || !audioSource->clip) return;
    MusicLength->set_value(MusicLength->value() + Time::deltaTime());
    if (MusicLength->value() < audioSource->clip->length) return;
    CurrewntMusicId = CurrewntMusicId + 1 >= static_cast<int>(Music.size()) ? 0 : CurrewntMusicId + 1;
    MusicLength->set_value(0.0f);
    StartAudio(0);
}

void MusicPlayer::StopAudio() {
    audioSource->Pause();
    stop = true;
    Prefs::SetInt(saved_record::kRadioPaused, saved_record::kYes3);
}

void MusicPlayer::AudioVolume() {
    const float volume = VolumeChange->value();
    audioSource->set_volume(volume);
    Prefs::SetFloat(saved_record::kVolume, volume);
    // The separate flag lets Start tell a saved volume of 0 from none saved.
    Prefs::SetInt(saved_record::kVolumeSaved, saved_record::kYes);
}

void MusicPlayer::MusiclegthTozero() { MusicLength->set_value(0.0f); }

void MusicPlayer::OpenClose(bool state) { anim->SetBool("Open", state); }

void MusicPlayer::Describe(TypeBuilder<MusicPlayer>& t) {
    t.Field("CurrewntMusicId", &MusicPlayer::CurrewntMusicId);
    t.Field("audioSource", &MusicPlayer::audioSource);
    t.Field("Music", &MusicPlayer::Music);
    t.Field("MusicLength", &MusicPlayer::MusicLength);
    t.Field("VolumeChange", &MusicPlayer::VolumeChange);
    t.Field("stop", &MusicPlayer::stop);
    t.Field("anim", &MusicPlayer::anim);
    t.Op("StartAudio", &MusicPlayer::StartAudio);
    t.Op("StopAudio", &MusicPlayer::StopAudio);
    t.Op("AudioVolume", &MusicPlayer::AudioVolume);
    t.Op("MusiclegthTozero", &MusicPlayer::MusiclegthTozero);
    t.Op("OpenClose", &MusicPlayer::OpenClose);
}
