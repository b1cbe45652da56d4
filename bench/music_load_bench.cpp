// Ten MP3 files of three to five minutes loaded by the first city's music panel, in the
// window's way (the game never waits for a file): what each loaded clip holds in memory
// against its file's size, and the slowest main-thread frame while the files are read and
// checked, against the slowest of as many frames with nothing loading.
//   ./build/bench/torvel_bench --benchmark_filter=MusicLoads
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/content_source.h"
#include "app/script/runner.h"
#include "app/session.h"
#include "music/music_player3.h"
#include "runtime/audio/mp3.h"
#include "runtime/base/log_sink.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 128 kbit/s stereo at 44.1 kHz, as a phone's music files usually are.
void Encode(const fs::path& target, int seconds) {
    const fs::path wav = target.string() + ".wav";
    const std::string command = "sox -n -r 44100 -c 2 -b 16 '" + wav.string() + "' synth " + std::to_string(seconds) +
                                " sine 220 sine 330 gain -6 && lame --quiet -b 128 '" + wav.string() + "' '" +
                                target.string() + "' && rm '" + wav.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot encode " + target.string());
}

// Removed when the bench ends.
struct DeviceFolder {
    fs::path root;
    ~DeviceFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Ten files: three, four and five minutes, copied under ten names.
fs::path MusicDevice() {
    static const DeviceFolder device{[] {
        const fs::path root = fs::temp_directory_path() / ("torvel-music-bench-" + std::to_string(::getpid()));
        const fs::path music = root / "storage/emulated/0/Music";
        fs::create_directories(music);
        const int lengths[] = {180, 240, 300};
        for (int seconds : lengths) Encode(root / (std::to_string(seconds) + ".mp3"), seconds);
        for (int i = 0; i < 10; ++i) {
            fs::copy_file(root / (std::to_string(lengths[i % 3]) + ".mp3"), music / ("song" + std::to_string(i) + ".mp3"));
        }
        return root;
    }()};
    return device.root;
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void Run(app::Session& session, const std::string& script) {
    std::ostringstream out, err;
    if (app::script::RunScript(session, script, {"bench", 1.0 / 60.0}, out, err) != 0) {
        throw std::runtime_error("bench script failed: " + out.str() + err.str());
    }
}

double FrameMs(app::Session& session) {
    const auto start = Clock::now();
    session.Frame(1.0 / 60.0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_MusicLoads(benchmark::State& state) {
    runtime::LogSink::Instance().SetEchoToStderr(false);
    const fs::path device = MusicDevice();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(device / "data");
        app::SessionOptions options;
        options.deviceRoot = device;
        options.contentDir = app::FindContent(std::nullopt);
        app::Session session(options);
        session.audio().loads().set_waitsAtFrameStart(false);
        Run(session, "load City1\nframes 2\nseconds 1\n");
        state.ResumeTiming();

        double plainWorst = 0.0;
        for (int i = 0; i < 120; ++i) plainWorst = std::max(plainWorst, FrameMs(session));
        const long residentBefore = ResidentBytes();
        const auto pressed = Clock::now();
        Run(session, "press /Canvas/MusicPanel/Play\n");
        // The press lists the folder and starts the ten reads; it decodes nothing.
        const double pressMs = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        double loadingWorst = 0.0;
        auto player = FindObjectOfType<MusicPlayer3>();
        int loadingFrames = 0;
        while (player->clips.size() < 10 && loadingFrames < 100000) {
            loadingWorst = std::max(loadingWorst, FrameMs(session));
            ++loadingFrames;
        }
        const double loadSeconds = std::chrono::duration<double>(Clock::now() - pressed).count();
        const long residentGrowth = ResidentBytes() - residentBefore;

        double held = 0.0, files = 0.0, worstRatio = 0.0;
        for (const auto& clip : player->clips) {
            const double file = static_cast<double>(fs::file_size(device / "storage/emulated/0/Music" / clip->name));
            const double bytes = static_cast<double>(clip->data->heldBytes());
            held += bytes;
            files += file;
            worstRatio = std::max(worstRatio, bytes / file);
        }
        state.counters["clips"] = static_cast<double>(player->clips.size());
        state.counters["file_MB"] = files / 1e6;
        state.counters["held_per_file_worst"] = worstRatio;
        state.counters["held_per_file_all"] = held / files;
        state.counters["rss_growth_per_file"] = static_cast<double>(residentGrowth) / files;
        state.counters["plain_worst_ms"] = plainWorst;
        state.counters["press_ms"] = pressMs;
        state.counters["loading_worst_ms"] = loadingWorst;
        state.counters["loading_frames"] = loadingFrames;
        state.counters["load_seconds"] = loadSeconds;
    }
}
BENCHMARK(BM_MusicLoads)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
