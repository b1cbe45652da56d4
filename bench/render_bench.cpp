// Frame cost with rendering: one engine frame plus drawing it offscreen (Mesa's software
// renderer here), at the phone-sized 1920×1080 the game lays out for. Each scene is
// reached the way a player reaches it, so a city has the garage's car in it.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <sstream>

#include "app/content_source.h"
#include "app/desktop/display.h"
#include "app/script/runner.h"
#include "app/session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGarage = R"(load Garage
frames 2
)";

constexpr const char* kFirstCity = R"(load Garage
frames 2
press /Canvas/DriveButton
toggle /Canvas/CityPanel/City1DriftToggle on
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.buildIndex == 1
)";

constexpr const char* kSecondCity = R"(prefs set int New_CityUnlock 2
load Garage
frames 2
press /Canvas/DriveButton
press /Canvas/CityPanel/City2Button
frames 15
expect Scene.buildIndex == 3
)";

void Frame(benchmark::State& state, const char* name, const char* reach, bool draw) {
    const fs::path device = fs::temp_directory_path() / ("torvel-render-bench-" + std::string(name));
    fs::remove_all(device);
    app::SessionOptions options;
    options.deviceRoot = device;
    // Found from the working folder or the executable's, as the torvel command finds it.
    options.contentDir = app::FindContent(std::nullopt);
    app::Session session(options);
    std::string error;
    auto display = app::desktop::Display::OpenOffscreen(1920, 1080, options.contentDir, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ostringstream out, err;
    if (app::script::RunScript(session, reach, {name, 1.0 / 60.0}, out, err) != app::script::kRunOk) {
        state.SkipWithError((out.str() + err.str()).c_str());
        return;
    }
    // Without drawing: what the engine and the game take of the same frame.
    int drawing = 0;
    if (draw) drawing = session.engine().services().render.Join("display", [&] { display->Draw(session.engine(), false); });
    session.Frame(1.0 / 60.0);  // the first drawn frame makes the meshes, textures and glyphs
    // The software renderer shades on every core: the work of a frame is the process's CPU
    // time, which (unlike the wall time) hardly depends on what else the machine runs.
    const std::clock_t started = std::clock();
    for (auto _ : state) session.Frame(1.0 / 60.0);
    const double cpuSeconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    state.counters["allCoresMs"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
    const auto& counts = display->renderer().lastCounts();
    state.counters["meshes"] = counts.meshes;
    state.counters["triangles"] = counts.triangles;
    state.counters["glyphs"] = counts.glyphs;
    state.counters["widgets"] = counts.widgets;
    session.engine().services().render.Leave(drawing);
    session.Quit();
    fs::remove_all(device);
}

void FrameWithRendering(benchmark::State& state, const char* name, const char* reach) { Frame(state, name, reach, true); }
void FrameWithoutDrawing(benchmark::State& state, const char* name, const char* reach) { Frame(state, name, reach, false); }

BENCHMARK_CAPTURE(FrameWithRendering, Garage, "Garage", kGarage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRendering, City1, "City1", kFirstCity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRendering, City2, "City2", kSecondCity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithoutDrawing, Garage, "Garage", kGarage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithoutDrawing, City1, "City1", kFirstCity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithoutDrawing, City2, "City2", kSecondCity)->Unit(benchmark::kMillisecond);

}  // namespace
