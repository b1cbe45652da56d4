// A music file loaded from the device plays through the mixer from its compressed bytes:
// the samples match a whole decode, a seek lands where the game says, and memory holds
// about the file's size.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include <sstream>

#include "app/script/runner.h"
#include "app/session.h"
#include "runtime/audio/mp3.h"
#include "runtime/base/log_sink.h"
#include "runtime/desktop/audio_mixer.h"
#include "runtime/desktop/clip_decoder.h"
#include "runtime/desktop/desktop_audio.h"
#include "support/mp3_files.h"
#include "support/source_tree.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace runtime::desktop;

std::vector<unsigned char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MusicStream, MixerPlaysTheCompressedClipAsAWholeDecodeWouldAndFollowsASeek) {
    const testing_support::TempFolder folder{"stream"};
    const fs::path file = folder / "stream.mp3";
    testing_support::Mp3Files::Tone(file, 4);
    std::string error;
    auto decoded = DecodeMp3(file, error);
    ASSERT_TRUE(decoded) << error;
    auto data = runtime::ProbeMp3(Bytes(file), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->frames, decoded->frames());
    EXPECT_LE(static_cast<double>(data->heldBytes()), 1.1 * static_cast<double>(fs::file_size(file)));

    // At the clip's own rate the mixer copies frames one for one.
    AudioMixer mixer(data->rate);
    std::vector<float> out(2 * 512);
    for (float at : {0.0f, 2.5f}) {
        SCOPED_TRACE(at);
        mixer.Set({{&mixer, nullptr, at, 1.0f, 1.0f, false, data}});
        mixer.Mix(out.data(), 512);
        const auto first = static_cast<size_t>(std::lround(at * static_cast<float>(data->rate)));
        double energy = 0.0;
        for (size_t i = 0; i < 512; ++i) {
            ASSERT_NEAR(out[i * 2], decoded->samples[(first + i) * 2], 1e-4) << i;
            energy += out[i * 2] * out[i * 2];
        }
        EXPECT_GT(std::sqrt(energy / 512), 0.1);  // the tone is heard
    }
    // Reading on, the voice ends with the track.
    mixer.Set({{&mixer, nullptr, 3.99f, 1.0f, 1.0f, false, data}});
    mixer.Mix(out.data(), 512);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

// The first city's panel plays a file from the device's Music folder, and the window's
// sound output hears it.
TEST(MusicStream, ThePanelsTrackSoundsThroughTheDesktopOutput) {
    const testing_support::TempFolder folder{"heard"};
    const fs::path& device = folder.path();
    fs::create_directories(device / "storage/emulated/0/Music");
    testing_support::Mp3Files::Tone(device / "storage/emulated/0/Music/song.mp3", 3);
    const fs::path content = testing_support::kContentDir;
    {
        app::SessionOptions options;
        options.deviceRoot = device;
        options.contentDir = content;
        app::Session session(options);
        // No real sound card: SDL's dummy output pulls from the mixer as a device would.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        runtime::desktop::DesktopAudio audio(content);
        std::ostringstream out, err;
        const int code = app::script::RunScript(session,
                                                "load City1\nframes 2\npress /Canvas/MusicPanel/Play\nseconds 1\n"
                                                "expect MusicPlayer3.source.isPlaying == true\n",
                                                {"heard.txt", 1.0 / 60.0}, out, err);
        ASSERT_EQ(code, 0) << out.str() << err.str();
        audio.Sync(session.engine(), session.audio());
        std::vector<float> samples(2 * 4096);
        audio.mixer().Mix(samples.data(), 4096);
        double energy = 0.0;
        for (float sample : samples) energy += sample * sample;
        // A half-loud sine at full volume: far above silence.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.05);
    }
}

}  // namespace
