#pragma once
// What the two folder players share: the playlist of the player's own MP3 files, loaded
// from the phone's Music folder, and the wrap-around seek through it.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/ui.h"

enum class SeekDirection { Forward = 0, Backward = 1 };

class MusicFolderPlayer : public Behaviour {
public:
    // Loads started by one scan; the files after these are ignored.
    static constexpr size_t kMaxLoads = 10;

    Ref<Button> Play;
    Ref<Button> Next;
    Ref<Button> Back;
    Ref<Button> Pause;
    Ref<Text> NameMusic;
    Ref<AudioSource> source;
    std::vector<std::shared_ptr<AudioClip>> clips;  // in the order the loads finished
    int currentIndex = 0;
    std::vector<FileEntry> soundFiles;
    // Compared exactly: ".MP3" is not taken.
    std::vector<std::string> validExtensions{".mp3"};
    std::string absolutePath;

    // `currentIndex` one step on, wrapping at both ends of the playlist.
    void Seek(SeekDirection direction);

    static void Describe(TypeBuilder<MusicFolderPlayer>& t);

protected:
    // The scan's first steps: empty the playlist, list the folder's music files and start
    // one load for each of the first kMaxLoads.
    void StartLoads();
    // The clip at `currentIndex` on `source`, its name shown; false when there is none.
    bool PlayClipAtIndex();

private:
    Routine LoadFile(std::string path);
};

// Goes on with `clip` where it was paused on `output`, else starts it from the beginning.
void PlayOrResume(AudioSource& output, const std::shared_ptr<AudioClip>& clip);
