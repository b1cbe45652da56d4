// The shipped scenes' music: the panel of the player's own files in the first city, the
// radio of the free-roam layout and the reduced player of the parking layout, played with
// `torvel run` on a device whose Music folder holds generated MP3 files.
#include <gtest/gtest.h>

#include "../app/torvel_process.h"
#include "support/mp3_files.h"

namespace music_test {
namespace {

using testing_support::Mp3Files;

TEST(MusicScenes, ThePanelsPlayFromTheScreen) {
    testing_support::TempFolder scratch;
    const auto music = scratch.path() / "device/storage/emulated/0/Music";
    std::filesystem::create_directories(music);
    Mp3Files::Tone(music / "Road Song.mp3", 4);
    Mp3Files::Tone(music / "Second.mp3", 2);
    Mp3Files::Text(music / "Broken.mp3", "not an mp3");
    const std::string script = std::string(app_test::kGarageToFirstCityInDriftMode) + R"(
press /Canvas/MusicPanel/Play
expect active /Canvas/MusicPanel/Play true
seconds 0.5
expect MusicPlayer3.clips.length == 2
expect text /Canvas/MusicPanel/NameMusic "Road Song.mp3"
expect active /Canvas/MusicPanel/Pause true
expect MusicPlayer3.source.isPlaying == true
seconds 1
expect MusicPlayer3.MusicLength.maxValue == 4
expect MusicPlayer3.MusicLength.value > 0.9
press /Canvas/MusicPanel/Next
expect text /Canvas/MusicPanel/NameMusic "Second.mp3"
expect MusicPlayer3.MusicLength.value == 0
press /Canvas/MusicPanel/Pause
expect active /Canvas/MusicPanel/Play true
press /Canvas/MusicPanel/Close
expect MusicPlayer3.anim.parameters[0].value == false
expect log "Broken.mp3 is skipped"

load FreeRoam
frames 2
expect MusicPlayer.Music.length == 5
expect MusicPlayer.audioSource.isPlaying == true
expect MusicPlayer.audioSource.volume == 0.24
press /Canvas/RadioPanel/Back
expect MusicPlayer.CurrewntMusicId == 4
expect MusicPlayer.audioSource.clip.name == RadioTrack5
slide /Canvas/RadioPanel/Volume 0.6
expect prefs float AudioVolume == 0.6
press /Canvas/RadioPanel/Pause

load Torvel2City
frames 2
expect MusicPlayer.audioSource.isPlaying == false
expect MusicPlayer.audioSource.volume == 0.6
press /Canvas/RadioPanel/Play
expect MusicPlayer.audioSource.isPlaying == true

load Parking
frames 2
press /Canvas/ReducedMusicPanel/Play
expect NewMusicPlayer.source.clip.name == RadioTrack1
press /Canvas/ReducedMusicPanel/Back
expect text /Canvas/ReducedMusicPanel/NameMusic "RadioTrack5"
)";
    const std::string file = scratch.Write("music.txt", script);
    const auto outcome = app_test::RunTorvel(
        "run '" + file + "' --content '" + app_test::kShippedContent + "' --device '" + (scratch.path() / "device").string() + "'",
        scratch.path());
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// Closed, a panel slides out past the left edge over 0.3 s of game time; opened, it slides
// back to exactly where the layout puts it. Half-way its ease puts it half-way.
TEST(MusicScenes, ThePanelsSlideOutAndBackToTheirPlace) {
    struct Case {
        const char* scene;
        const char* panel;
    };
    for (const Case& c : {Case{"City1", "/Canvas/MusicPanel"}, Case{"FreeRoam", "/Canvas/RadioPanel"}}) {
        SCOPED_TRACE(c.scene);
        const std::string x = std::string("expect ") + c.panel + "#Image.rect.position.x ";
        const std::string script = std::string("load Garage\nframes 2\ncall Menumanager.downDestroy\nload ") + c.scene +
                                   "\nframes 2\n" + x + "== 260\n" + "press " + c.panel + "/Close\n" +
                                   "frames 9\n" + x + "> 9.99\n" + x + "< 10.01\n" + "seconds 0.2\n" + x + "== -240\n" +
                                   "expect visible " + c.panel + " true\n" + "press " + c.panel + "Open\nframes 4\n" +
                                   x + "< -100\n" + x + "> -240\n" + "seconds 0.3\n" + x + "== 260\n";
        const auto outcome = app_test::RunShippedSession(script);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace music_test
