// The radio of built-in tracks and the reduced folder player, whose clips the scene gives.
#include "music/music_player.h"

#include "app/script/runner.h"
#include "music/new_music_player.h"
#include "music_fixture.h"

namespace music_test {
namespace {

// Each clip's name carries its own index, because the size is read before the push: lengths {2, 3}
// give "track0" of 2 s and "track1" of 3 s. The tests build expected names from expected indices
// in this way.
std::vector<std::shared_ptr<AudioClip>> Tracks(std::initializer_list<float> lengths) {
    std::vector<std::shared_ptr<AudioClip>> tracks;
    for (float length : lengths) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "track" + std::to_string(tracks.size());
        clip->length = length;
        tracks.push_back(clip);
    }
    return tracks;
}

// OpenRadio builds a new object tree on each call and points the fixture's references at it, so a
// test that opens twice talks to the second radio. State seen in both radios therefore went
// through the preferences, not through the objects.
class RadioTest : public MusicSession {
protected:
    // A radio of five tracks; its volume slider stands at 0.5 as the scene sets it.
    void OpenRadio(const std::string& scene = "City1") {
        Open(
            [this] {
                auto root = std::make_shared<GameObject>("Radio");
                output = Attach<AudioSource>(root);
                // With playOnAwake off, the source does not start by itself, so whatever Playing()
                // reports is the radio's doing.
                output->playOnAwake = false;
                radio = Attach<MusicPlayer>(root);
                radio->Music = tracks;
                bar = Attach<Slider>(Child(root, "Progress"));
                volume = Attach<Slider>(Child(root, "Volume"));
                // 0.5 is neither the starting loudness of 0.24 nor the saved 0.7, so the volume
                // test can tell which value reached the slider.
                volume->set_value(0.5f);
                radio->MusicLength = bar;
                radio->VolumeChange = volume;
                radio->anim = Attach<Animator>(root);
                return std::vector<std::shared_ptr<GameObject>>{root};
            },
            scene);
    }
    // The clip is read only while the source plays, so a source that has been given no clip yet is
    // not dereferenced.
    std::string Playing() const { return output->isPlaying() ? output->clip->name : std::string("nothing"); }

    // The lengths all differ, so the bar's maximum alone shows which track was taken.
    std::vector<std::shared_ptr<AudioClip>> tracks = Tracks({2, 3, 4, 5, 6});
    Ref<MusicPlayer> radio;
    Ref<AudioSource> output;
    Ref<Slider> bar, volume;
};

TEST_F(RadioTest, PreviousAndNextWrapAroundTheFiveTracks) {
    OpenRadio();
    struct Case {
        int from, change, plays;
    };
    // From 0 a step of -1 must land on 4, and from 4 a step of 1 on 0; the other two cases step
    // inside the list. The order matters for the check after the loop, which expects track1, the
    // result of the last case.
    for (const Case& c : {Case{0, -1, 4}, Case{4, 1, 0}, Case{2, 1, 3}, Case{2, -1, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.change));
        // Writing the index directly sets where the step counts from without starting that track;
        // the track of the case before may still be sounding.
        radio->CurrewntMusicId = c.from;
        radio->StartAudio(c.change);
        EXPECT_EQ(radio->CurrewntMusicId, c.plays);
        EXPECT_EQ(Playing(), "track" + std::to_string(c.plays));
        EXPECT_FLOAT_EQ(bar->maxValue(), tracks[static_cast<size_t>(c.plays)]->length);
    }
    // Play while a track plays changes nothing.
    radio->StartAudio(0);
    EXPECT_EQ(Playing(), "track1");
}

TEST_F(RadioTest, VolumeIsQuarterLoudUntilTheSliderSavesOne) {
    OpenRadio();
    EXPECT_FLOAT_EQ(output->volume(), 0.24f);
    // The slider keeps the scene's 0.5 while the source plays at 0.24: before anything is saved
    // the two need not agree.
    EXPECT_FLOAT_EQ(volume->value(), 0.5f);
    volume->set_value(0.7f);
    // OpenRadio hooks no callback to the slider, so the test calls the radio itself after moving
    // it.
    radio->AudioVolume();
    EXPECT_FLOAT_EQ(output->volume(), 0.7f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AudioVolume"), 0.7f);
    EXPECT_EQ(Prefs::GetInt("isvaluevolume"), 2);
    // The new slider is set to 0.5 again while the scene is built, so 0.7 on both the source and
    // the slider can only come from the saved preference.
    OpenRadio("City2");
    EXPECT_FLOAT_EQ(output->volume(), 0.7f);
    EXPECT_FLOAT_EQ(volume->value(), 0.7f);
}

TEST_F(RadioTest, OncePausedEveryLaterRadioStartsPaused) {
    OpenRadio();
    EXPECT_EQ(Playing(), "track0");
    radio->StopAudio();
    EXPECT_EQ(Prefs::GetInt("PauseAudio"), 3);
    EXPECT_TRUE(radio->stop);
    // The second pass is the stricter one: by then the first pass has pressed play, and the City1
    // radio must still start paused.
    for (const char* scene : {"City2", "City1"}) {
        SCOPED_TRACE(scene);
        OpenRadio(scene);
        EXPECT_EQ(Playing(), "nothing");
        EXPECT_TRUE(radio->stop);
        // Half a second of game time passes, so a bar that went on counting during the pause would
        // show it here.
        Seconds(0.5);
        EXPECT_FLOAT_EQ(bar->value(), 0.0f);
        // Play goes on without forgetting the pause.
        radio->StartAudio(0);
        EXPECT_EQ(Playing(), "track0");
        EXPECT_EQ(Prefs::GetInt("PauseAudio"), 3);
    }
}

TEST_F(RadioTest, TheEndOfATrackStartsTheNextAndTheBarStartsOver) {
    OpenRadio();
    Frames(7, 0.25);  // 1.75 s of the 2-second first track
    EXPECT_EQ(Playing(), "track0");
    // The eighth quarter brings the time to exactly 2.0 s; 0.25 has an exact binary form, so no
    // rounding pushes the end into a later frame. That same frame moves the index to 1, empties
    // the bar and sets its maximum to track1's 3 s.
    Frames(1, 0.25);
    EXPECT_EQ(Playing(), "track1");
    EXPECT_EQ(radio->CurrewntMusicId, 1);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_FLOAT_EQ(bar->maxValue(), 3.0f);
}

class NewMusicPlayerTest : public MusicSession {};

TEST_F(NewMusicPlayerTest, PlaysTheScenesClipsWithoutScanningOrCreatingTheFolder) {
    Ref<NewMusicPlayer> player;
    Panel panel;
    auto clips = Tracks({30, 40, 50});
    Open([&] {
        // Build fills in the player reference, so the clips can only be assigned after it.
        panel = Panel::Build(player);
        player->clips = clips;
        return std::vector<std::shared_ptr<GameObject>>{panel.root};
    });
    auto playing = [&] { return player->source->isPlaying() ? player->source->clip->name : std::string("nothing"); };
    panel.play->Press();
    EXPECT_EQ(playing(), "track0");
    EXPECT_EQ(panel.name->text, "track0");
    struct Step {
        Ref<Button> button;
        std::string plays;
    };
    // Each step starts where the one before it ended: 0 to 1, back to 0, back past the start to 2,
    // the last of three, then on past the end to 0. Reordering the steps changes the expected
    // names.
    for (const Step& step : {Step{panel.next, "track1"}, Step{panel.back, "track0"}, Step{panel.back, "track2"},
                             Step{panel.next, "track0"}}) {
        step.button->Press();
        EXPECT_EQ(playing(), step.plays);
    }
    panel.pause->Press();
    EXPECT_EQ(playing(), "nothing");
    // The second of waiting gives a folder scan time to write its log line before the log is
    // checked for none.
    Seconds(1.0);
    EXPECT_EQ(Logged("loading "), 0);
    // The path is still filled in, so the missing folder below shows that nothing acted on it, not
    // that it was left empty.
    EXPECT_EQ(player->absolutePath, "../../../../storage/emulated/0/Music/");
    EXPECT_FALSE(std::filesystem::exists(device() / "storage/emulated/0/Music"));
}

// Scripts read a loaded clip's name and length, and a session with loads repeats byte for
// byte.
class MusicScriptTest : public MusicSession {};

TEST_F(MusicScriptTest, ScriptsReadTheClipsNameAndLengthAndTheSessionRepeats) {
    // The whole session is played twice and each run's printed output is kept, to be compared at
    // the end.
    std::string outputs[2];
    for (std::string& output : outputs) {
        Restart();
        Mp3Files::Tone(music() / "first.mp3", 3);
        Mp3Files::Tone(music() / "second.mp3", 1);
        // An empty file with an mp3 name cannot be decoded. It must be skipped with a message,
        // which is why the script expects two clips from three files.
        Mp3Files::Text(music() / "third.mp3", "");
        Ref<MusicPlayer3> player;
        Panel panel;
        Open([&] {
            panel = Panel::Build(player);
            player->PlayBtn = panel.playShown;
            player->PauseBtn = panel.pauseShown;
            player->Loading = panel.loading;
            player->MusicLength = panel.bar;
            return std::vector<std::shared_ptr<GameObject>>{panel.root};
        });
        std::ostringstream out, err;
        // The 0.6 s after the press let the loads finish before the script reads the list. The
        // tones last 3 s and 1 s, so the printed lengths also show the clips' order.
        const int code = app::script::RunScript(session(),
                                                "press /MusicPanel/Play\n"
                                                "seconds 0.6\n"
                                                "expect MusicPlayer3.clips.length == 2\n"
                                                "print MusicPlayer3.clips[0].name\n"
                                                "print MusicPlayer3.clips[1].length\n"
                                                "expect MusicPlayer3.source.clip.name == first.mp3\n"
                                                "expect MusicPlayer3.source.clip.length == 3\n",
                                                {"music.txt", 1.0 / 60.0}, out, err);
        EXPECT_EQ(code, 0) << err.str();
        output = out.str();
    }
    EXPECT_NE(outputs[0].find("MusicPlayer3.clips[0].name = first.mp3\n"), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("MusicPlayer3.clips[1].length = 1\n"), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("third.mp3 is skipped"), std::string::npos) << outputs[0];
    // Equality of the full text also covers the order of the messages, so a load that finished in
    // a varying order or a printed wall-clock time would break it.
    EXPECT_EQ(outputs[0], outputs[1]);
}

}  // namespace
}  // namespace music_test
