// Frame cost with rendering: one engine frame plus drawing it offscreen (Mesa's software
// renderer here), at the phone-sized 1920×1080 the game lays out for.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/content_source.h"
#include "app/desktop/display.h"
#include "app/session.h"

namespace {

namespace fs = std::filesystem;

void FrameWithRendering(benchmark::State& state, const char* scene) {
    const fs::path device = fs::temp_directory_path() / ("torvel-render-bench-" + std::string(scene));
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
    if (auto failed = session.engine().LoadSceneNow(scene)) {
        state.SkipWithError(failed->c_str());
        return;
    }
    session.engine().hooks().render = [&] { display->Draw(session.engine(), false); };
    session.Frame(1.0 / 60.0);  // the first frame makes the meshes, textures and glyphs
    for (auto _ : state) session.Frame(1.0 / 60.0);
    state.counters["meshes"] = display->renderer().lastCounts().meshes;
    state.counters["glyphs"] = display->renderer().lastCounts().glyphs;
    session.engine().hooks().render = nullptr;
    session.Quit();
    fs::remove_all(device);
}

BENCHMARK_CAPTURE(FrameWithRendering, Garage, "Garage")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRendering, City1, "City1")->Unit(benchmark::kMillisecond);

}  // namespace
