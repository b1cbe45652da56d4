/*
 * Builds a playlist out of files on disk and plays from it. StartLoads starts one coroutine per
 * file, and each appends its clip once it is ready, so the playlist grows over later frames. Seek
 * moves the index without playing; PlayClipAtIndex checks that index against what has loaded so
 * far and hands the clip to PlayOrResume.
 */
#include "music/music_folder.h"

#include <algorithm>

void MusicFolderPlayer::Seek(SeekDirection direction) {
    const int count = static_cast<int>(clips.size());
    if (direction == SeekDirection::Forward) {
        // With 3 clips, 2 goes to 0. An empty playlist has no remainder to take, so the index just
        // counts up.
        currentIndex = count == 0 ? currentIndex + 1 : (currentIndex + 1) % count;
    } else {
        currentIndex -= 1;
        if (currentIndex < 0) currentIndex = count - 1;
    }
}

void MusicFolderPlayer::StartLoads() {
    clips.clear();
    soundFiles.clear();
    for (auto& file : Directory::GetFiles(absolutePath)) {
        if (std::find(validExtensions.begin(), validExtensions.end(), file.Extension) != validExtensions.end()) {
            soundFiles.push_back(std::move(file));
        }
    }
    for (size_t i = 0; i < soundFiles.size() && i < kMaxLoads; ++i) StartCoroutine(LoadFile(soundFiles[i].FullName));
}

// The path is taken by value because the coroutine runs on after its caller has returned.
Routine MusicFolderPlayer::LoadFile(std::string path) {
    Debug::Log("loading " + path);
    auto clip = AudioClipLoader::Load("file://" + path);
    // A file that never becomes ready keeps this waiting and adds nothing.
    while (!clip->isReadyToPlay()) co_await NextFrame();
    Debug::Log("done loading");
    // Without a slash rfind gives npos, npos + 1 is 0, and the whole path becomes the name.
    clip->name = path.substr(path.rfind('/') + 1);
    clips.push_back(clip);
}

bool MusicFolderPlayer::PlayClipAtIndex() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(clips.size())) return false;
    const auto& clip = clips[static_cast<size_t>(currentIndex)];
    PlayOrResume(*source, clip);
    NameMusic->text = clip->name;
    return true;
}

void PlayOrResume(AudioSource& output, const std::shared_ptr<AudioClip>& clip) {
    // UnPause helps only a paused output; a stopped one is still not playing on the next line and
    // falls through to Play.
    if (output.clip == clip) output.UnPause();
    if (output.isPlaying() && output.clip == clip) return;
    output.clip = clip;
    output.Play();
}

void MusicFolderPlayer::Describe(TypeBuilder<MusicFolderPlayer>& t) {
    t.Field("Play", &MusicFolderPlayer::Play);
    t.Field("Next", &MusicFolderPlayer::Next);
    t.Field("Back", &MusicFolderPlayer::Back);
    t.Field("Pause", &MusicFolderPlayer::Pause);
    t.Field("NameMusic", &MusicFolderPlayer::NameMusic);
    t.Field("source", &MusicFolderPlayer::source);
    t.Field("clips", &MusicFolderPlayer::clips);
    t.Field("currentIndex", &MusicFolderPlayer::currentIndex);
    t.Field("soundFiles", &MusicFolderPlayer::soundFiles);
    t.Field("validExtensions", &MusicFolderPlayer::validExtensions);
    t.Field("absolutePath", &MusicFolderPlayer::absolutePath);
}
