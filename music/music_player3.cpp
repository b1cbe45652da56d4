/*
 * Runs the folder playlist behind a panel with a progress bar. The first PlayCurrent after Start
 * scans the folder, and since the loads finish later, DelayedStart calls PlayCurrent again after a
 * short wait. From then on LateUpdate moves the bar while the stop flag is clear and steps forward
 * at the clip's end.
 */
#include "music/music_player3.h"

#include "flow/saved_record.h"

void MusicPlayer3::Start() {
    stop = true;
    // Cleared at each Start, so the first press scans again even if an earlier player had saved
    // kScanned.
    Prefs::SetInt(saved_record::kMusicLoaded, kNotScanned);
    ShowPlaying(false);
    Loading->SetActive(false);
    absolutePath = kMusicFolder;
    if (!Directory::Exists(absolutePath)) Directory::CreateDirectory(absolutePath);
    // Through a handle: a press after the player is gone does nothing.
    Ref<MusicPlayer3> self = SelfAs<MusicPlayer3>();
    Pause->onClick.AddListener([self] { if (self) self->PauseAction(); });
    Play->onClick.AddListener([self] { if (self) self->PlayCurrent(); });
    Next->onClick.AddListener([self] { if (self) self->StepAction(SeekDirection::Forward); });
    Back->onClick.AddListener([self] { if (self) self->StepAction(SeekDirection::Backward); });
    if (!source) source = gameObject().AddComponent<AudioSource>();
}

void MusicPlayer3::Scan() {
    StartLoads();
    // Has to be saved before DelayedStart calls PlayCurrent, which would otherwise scan again.
    Prefs::SetInt(saved_record::kMusicLoaded, kScanned);
    StartCoroutine(DelayedStart(kStartDelay));
    Loading->SetActive(false);
}

Routine MusicPlayer3::DelayedStart(float seconds) {
    co_await Wait(seconds);
    PlayCurrent();
}

void MusicPlayer3::PlayCurrent() {
    if (Prefs::GetInt(saved_record::kMusicLoaded) == kNotScanned) {
        Loading->SetActive(true);
        stop = true;
        Scan();
    }
    // With no clip at the index the buttons and the stop flag stay as they are. If no load has
    // finished after the delay, a later press of Play tries again without a new scan.
    if (!PlayClipAtIndex()) return;
    ShowPlaying(true);
    stop = false;
}

void MusicPlayer3::PauseAction() {
    source->Pause();
    ShowPlaying(false);
    stop = true;
}

void MusicPlayer3::StepAction(SeekDirection direction) {
    Seek(direction);
    // Another track, or the same one again, starts from its beginning.
    if (source) source->Stop();
    PlayCurrent();
    MusicLength->set_value(0.0f);
}

void MusicPlayer3::ShowPlaying(bool playing) {
    PlayBtn->SetActive(!playing);
    PauseBtn->SetActive(playing);
}

void MusicPlayer3::LateUpdate() {
    if (stop || !source || !source->clip) return;
    const float length = source->clip->length;
    // The maximum goes first because the slider clamps its value to it.
    MusicLength->set_maxValue(length);
    // Game time, not the output's position: a paused game holds the bar.
    MusicLength->set_value(MusicLength->value() + Time::deltaTime());
    if (MusicLength->value() < length) return;
    StepAction(SeekDirection::Forward);
    MusicLength->set_value(0.0f);
    // The step may have left another clip on the source, or none, so the length is read afresh.
    MusicLength->set_maxValue(source->clip ? source->clip->length : 0.0f);
}

void MusicPlayer3::OpenClose(bool state) { anim->SetBool("Open", state); }

void MusicPlayer3::Describe(TypeBuilder<MusicPlayer3>& t) {
    t.Inherit<MusicFolderPlayer>();
    t.Field("PlayBtn", &MusicPlayer3::PlayBtn);
    t.Field("PauseBtn", &MusicPlayer3::PauseBtn);
    t.Field("Loading", &MusicPlayer3::Loading);
    t.Field("MusicLength", &MusicPlayer3::MusicLength);
    t.Field("stop", &MusicPlayer3::stop);
    t.Field("anim", &MusicPlayer3::anim);
    t.Op("PlayCurrent", &MusicPlayer3::PlayCurrent);
    t.Op("OpenClose", &MusicPlayer3::OpenClose);
}
