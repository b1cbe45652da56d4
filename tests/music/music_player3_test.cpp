// The player of the player's own MP3 files: the scan of the Music folder, the loads, the
// playlist, seeking, pause and the progress bar, on MP3 files made for each test.
#include "music/music_player3.h"

#include "music_fixture.h"

namespace music_test {
namespace {

// Fixture for one MusicPlayer3 on a panel built in code. Tests put their files in the Music
// folder, call OpenPlayer, then press the panel's buttons and let frames pass. The scan waits for
// the first press, so files must exist by then.
class MusicPlayer3Test : public MusicSession {
protected:
    void OpenPlayer() {
        // Runs while the scene loads, so player and panel are filled in once Open returns.
        // Panel::Build wires the four buttons and the track name; the fields wired here are the
        // ones it leaves unset.
        Open([this] {
            panel = Panel::Build(player);
            player->PlayBtn = panel.playShown;
            player->PauseBtn = panel.pauseShown;
            player->Loading = panel.loading;
            player->MusicLength = panel.bar;
            player->anim = panel.anim;
            return std::vector<std::shared_ptr<GameObject>>{panel.root};
        });
    }
    std::vector<std::string> ClipNames() const {
        std::vector<std::string> names;
        for (const auto& clip : player->clips) names.push_back(clip->name);
        return names;
    }
    // Gives "nothing" both before there is a source and while it is paused, so a paused track does
    // not count as playing.
    std::string Playing() const {
        return player->source && player->source->isPlaying() ? player->source->clip->name : std::string("nothing");
    }
    void Tones(std::initializer_list<std::string> names, int seconds = 1) {
        for (const auto& name : names) Mp3Files::Tone(music() / name, seconds);
    }

    Ref<MusicPlayer3> player;
    Panel panel;
};

TEST_F(MusicPlayer3Test, FirstPlayScansTenLowerCaseMp3FilesInListingOrderAndStartsHalfASecondLater) {
    std::vector<std::string> expectedLoads;
    // The zero-padded numbers make alphabetical and numerical order agree. Twelve files are made
    // but ten loads expected, which tests the limit.
    for (int i = 1; i <= 12; ++i) {
        std::string name = (i < 10 ? "track0" : "track") + std::to_string(i) + ".mp3";
        Mp3Files::Tone(music() / name, 1);
        if (i <= 10) expectedLoads.push_back("loading /storage/emulated/0/Music/" + name);
    }
    // Both hold real MP3 audio, so it can only be their names that keep them out. The folder named
    // sub.mp3 is the reverse case: a matching name that is not a file.
    Tones({"loud.MP3", "cover.jpg"});
    Mp3Files::Text(music() / "notes.txt", "not music");
    std::filesystem::create_directories(music() / "sub.mp3");
    OpenPlayer();
    EXPECT_EQ(Prefs::GetInt("IsLoaded"), 2);
    EXPECT_TRUE(panel.playShown->activeSelf());
    EXPECT_FALSE(panel.pauseShown->activeSelf());

    panel.play->Press();
    EXPECT_EQ(Prefs::GetInt("IsLoaded"), 3);
    EXPECT_FALSE(panel.loading->activeSelf());
    EXPECT_EQ(LoggedStartingWith("loading "), expectedLoads);
    // The limit of ten applies to the loads, not to the listing: all twelve matching files are
    // kept here.
    EXPECT_EQ(player->soundFiles.size(), 12u);
    EXPECT_EQ(Playing(), "nothing");  // nothing has loaded at the press itself

    // The loads finish on the next frame, but playing waits for the delayed start, so the clips
    // are there while nothing plays.
    Frames(1);
    EXPECT_EQ(Logged("done loading"), 10);
    std::vector<std::string> expectedClips;
    for (const auto& line : expectedLoads) expectedClips.push_back(line.substr(line.rfind('/') + 1));
    EXPECT_EQ(ClipNames(), expectedClips);
    EXPECT_EQ(Playing(), "nothing");

    Seconds(0.5);
    EXPECT_EQ(Playing(), "track01.mp3");
    EXPECT_EQ(panel.name->text, "track01.mp3");
    EXPECT_FALSE(panel.playShown->activeSelf());
    EXPECT_TRUE(panel.pauseShown->activeSelf());
    EXPECT_FALSE(player->stop);
    // One scan per player: a later Play does not list the folder again.
    panel.pause->Press();
    panel.play->Press();
    EXPECT_EQ(LoggedStartingWith("loading ").size(), 10u);
}

TEST_F(MusicPlayer3Test, NextAsTheFirstActionPlaysClipOneIfTwoHaveLoadedByTheDelayedStart) {
    struct Case {
        int files;
        std::string playsAfterHalfASecond;
    };
    for (const Case& c : {Case{1, "nothing"}, Case{3, "b.mp3"}}) {
        SCOPED_TRACE(c.files);
        // Clears the files and saved values of the case before; otherwise the second case would
        // start with IsLoaded already at 3.
        Restart();
        const char* names[] = {"a.mp3", "b.mp3", "c.mp3"};
        for (int i = 0; i < c.files; ++i) Tones({names[i]});
        OpenPlayer();
        panel.next->Press();
        // The press moves the index to 1 before anything has loaded, and the delayed start plays
        // whatever is there. With one file there is no clip 1, so nothing plays; with three it is
        // b.mp3.
        EXPECT_EQ(player->currentIndex, 1);
        EXPECT_EQ(Prefs::GetInt("IsLoaded"), 3);
        Seconds(0.5);
        EXPECT_EQ(Playing(), c.playsAfterHalfASecond);
        EXPECT_EQ(panel.playShown->activeSelf(), c.playsAfterHalfASecond == "nothing");
    }
    // Three clips: Next wraps from the last to the first, Back from the first to the last.
    panel.next->Press();
    // Continues with the session of the last case, three clips at index 1: Next gives 2, then
    // wraps to 0, and Back wraps to 2.
    EXPECT_EQ(Playing(), "c.mp3");
    panel.next->Press();
    EXPECT_EQ(Playing(), "a.mp3");
    panel.back->Press();
    EXPECT_EQ(Playing(), "c.mp3");
    EXPECT_EQ(player->currentIndex, 2);
}

TEST_F(MusicPlayer3Test, ThreeMinuteTrackFillsTheBarToItsLengthThenTheNextStartsWithItsOwnLength) {
    Mp3Files::Tone(music() / "a_long.mp3", 180);
    Mp3Files::Tone(music() / "b_next.mp3", 2);
    OpenPlayer();
    panel.play->Press();
    Seconds(0.5);
    ASSERT_EQ(Playing(), "a_long.mp3");
    const float length = player->clips[0]->length;
    EXPECT_FLOAT_EQ(length, 180.0f);
    // Quarter seconds add up exactly, so the bar's last value is its length.
    float last = 0.0f;
    // A 180-second track takes 720 frames of 0.25 seconds, so the limit of 1000 leaves room and
    // still ends the loop if the track never changes. The bar is read before each frame, so last
    // keeps its value from just before the switch.
    for (int frame = 0; frame < 1000 && panel.name->text == "a_long.mp3"; ++frame) {
        last = panel.bar->value();
        Frames(1, 0.25);
    }
    EXPECT_GE(last, length - 0.25f);
    EXPECT_FLOAT_EQ(panel.bar->maxValue(), player->clips[1]->length);
    EXPECT_FLOAT_EQ(panel.bar->value(), 0.0f);
    EXPECT_EQ(Playing(), "b_next.mp3");
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(panel.bar->value(), 0.25f);
}

TEST_F(MusicPlayer3Test, PauseHoldsTheBarAndPlayGoesOnWhereTheTrackWasPaused) {
    Tones({"song.mp3"}, 5);
    OpenPlayer();
    panel.play->Press();
    // The first half second reaches the delayed start and the next second is playback, so the bar
    // should be near 1. The tolerance of 0.02 is a little more than one frame of 1/60 second.
    Seconds(0.5);
    Seconds(1.0);
    const float bar = panel.bar->value();
    const float at = player->source->time();
    EXPECT_NEAR(bar, 1.0f, 0.02f);
    panel.pause->Press();
    EXPECT_TRUE(player->stop);
    EXPECT_TRUE(panel.playShown->activeSelf());
    EXPECT_EQ(Playing(), "nothing");
    Seconds(1.0);
    EXPECT_FLOAT_EQ(panel.bar->value(), bar);
    panel.play->Press();
    EXPECT_EQ(Playing(), "song.mp3");
    // Resuming at the saved position tells a real pause from a stop, which would start the song
    // again from 0.
    EXPECT_FLOAT_EQ(player->source->time(), at);
    EXPECT_FALSE(player->stop);
}

TEST_F(MusicPlayer3Test, FilesThatDoNotDecodeAreLeftOutWithOneLogLineEach) {
    Mp3Files::Text(music() / "a_text.mp3", "ID3 but not really");
    Mp3Files::Text(music() / "b_empty.mp3", "");
    Mp3Files::Truncated(music() / "c_cut.mp3", 10, 3000);
    // Sorted after the three bad files, so it proves that they neither end the loading nor leave
    // gaps: d_good.mp3 becomes clip 0 and is what the delayed start plays.
    Tones({"d_good.mp3"});
    OpenPlayer();
    panel.play->Press();
    Seconds(1.0);
    EXPECT_EQ(ClipNames(), std::vector<std::string>{"d_good.mp3"});
    EXPECT_EQ(Logged("done loading"), 1);
    for (const char* name : {"a_text.mp3", "b_empty.mp3", "c_cut.mp3"}) {
        EXPECT_EQ(Logged(std::string(name) + " is skipped"), 1) << name;
    }
    EXPECT_EQ(Logged("c_cut.mp3 is skipped: it is cut short"), 1);
    EXPECT_EQ(Playing(), "d_good.mp3");
}

TEST_F(MusicPlayer3Test, MissingMusicFolderIsCreatedAndPlayThenDoesNothingVisible) {
    OpenPlayer();
    // The path is spelled out because music() creates the folder itself and would make this check
    // pass regardless of the player.
    EXPECT_TRUE(std::filesystem::is_directory(device() / "storage/emulated/0/Music"));
    panel.play->Press();
    Seconds(1.0);
    EXPECT_TRUE(player->clips.empty());
    EXPECT_TRUE(panel.playShown->activeSelf());
    EXPECT_FALSE(panel.pauseShown->activeSelf());
    EXPECT_TRUE(player->stop);
    EXPECT_FLOAT_EQ(panel.bar->value(), 0.0f);
}

TEST_F(MusicPlayer3Test, TheMusicFolderSettingServesAHostFolder) {
    // Has to be set before OpenPlayer, since the setting is read when the session is created.
    mappedMusic = folder() / "home/Music";
    std::filesystem::create_directories(*mappedMusic);
    Mp3Files::Tone(*mappedMusic / "mine.mp3", 1);
    Tones({"device.mp3"});
    OpenPlayer();
    panel.play->Press();
    Seconds(0.5);
    // The log still shows the device path although the file comes from the host folder, and
    // device.mp3 in the device's own folder is not listed.
    EXPECT_EQ(LoggedStartingWith("loading "), std::vector<std::string>{"loading /storage/emulated/0/Music/mine.mp3"});
    EXPECT_EQ(Playing(), "mine.mp3");
}

}  // namespace
}  // namespace music_test
