// Frame cost with rendering: one engine frame plus drawing it offscreen (Mesa's software
// renderer here), at the phone-sized 1920×1080 the game lays out for. Each scene is
// reached the way a player reaches it, so a city has the garage's car in it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "app/content_source.h"
#include "app/desktop/display.h"
#include "app/script/runner.h"
#include "app/session.h"

namespace torvel_bench {

namespace {

namespace fs = std::filesystem;

enum class RenderScene { Garage, City1, City2 };

// Frames drawn before measuring: past the frames still pieces wait before they are batched.
constexpr int kSettleFrames = runtime::desktop::StaticBatches::kStillFrames + 10;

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

const char* NameOf(RenderScene scene) {
    switch (scene) {
        case RenderScene::Garage: return "Garage";
        case RenderScene::City1: return "City1";
        case RenderScene::City2: return "City2";
    }
    return "";
}

const char* ScriptOf(RenderScene scene) {
    switch (scene) {
        case RenderScene::Garage: return kGarage;
        case RenderScene::City1: return kFirstCity;
        case RenderScene::City2: return kSecondCity;
    }
    return "";
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A session in the scene with an offscreen display, and a record of what each frame cost.
class RenderedScene {
public:
    RenderedScene(RenderScene scene, std::optional<float> scale, bool draw, std::string& error)
        : device_(fs::temp_directory_path() / ("torvel-render-bench-" + std::string(NameOf(scene)))) {
        fs::remove_all(device_);
        app::SessionOptions options;
        options.deviceRoot = device_;
        // Found from the working folder or the executable's, as the torvel command finds it.
        options.contentDir = app::FindContent(std::nullopt);
        session_ = std::make_unique<app::Session>(options);
        display_ = app::desktop::Display::OpenOffscreen(1920, 1080, options.contentDir, error);
        if (!display_) return;
        display_->SetSceneScale(scale.value_or(session_->renderScale()));
        std::ostringstream out, err;
        if (app::script::RunScript(*session_, ScriptOf(scene), {NameOf(scene), 1.0 / 60.0}, out, err) != app::script::kRunOk) {
            error = out.str() + err.str();
            return;
        }
        // Without drawing: what the engine and the game take of the same frame.
        if (draw) {
            drawing_ = session_->engine().services().render.Join("display", [this] {
                const double started = ThreadCpuMs();
                display_->Draw(session_->engine(), false);
                submitMs_.push_back(ThreadCpuMs() - started);
            });
        }
        // The first drawn frame makes the meshes, textures and glyphs; still pieces join
        // their batches after standing for a while. A player looks at a scene far longer,
        // so the figures are those of the settled frames.
        for (int frame = 0; frame < kSettleFrames; ++frame) session_->Frame(1.0 / 60.0);
        submitMs_.clear();
        ready_ = true;
    }
    ~RenderedScene() {
        if (session_) {
            session_->engine().services().render.Leave(drawing_);
            session_->Quit();
        }
        display_.reset();
        session_.reset();
        fs::remove_all(device_);
    }
    bool ready() const { return ready_; }
    void Frame() { session_->Frame(1.0 / 60.0); }
    double submitMs() const { return Median(submitMs_); }
    const runtime::desktop::DrawCounts& counts() const { return display_->renderer().lastCounts(); }
    float scale() const { return display_->renderer().sceneScale(); }

private:
    fs::path device_;
    std::unique_ptr<app::Session> session_;
    std::unique_ptr<app::desktop::Display> display_;
    std::vector<double> submitMs_;
    int drawing_ = 0;
    bool ready_ = false;
};

void Frame(benchmark::State& state, RenderScene scene, std::optional<float> scale, bool draw) {
    std::string error;
    RenderedScene rendered(scene, scale, draw, error);
    if (!rendered.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The software renderer shades on every core: the work of a frame is the process's CPU
    // time, which (unlike the wall time) hardly depends on what else the machine runs.
    const std::clock_t started = std::clock();
    for (auto _ : state) rendered.Frame();
    const double cpuSeconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    state.counters["allCoresMs"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
    state.counters["submitMs"] = rendered.submitMs();
    state.counters["scale"] = rendered.scale();
    const auto& counts = rendered.counts();
    state.counters["meshes"] = counts.meshes;
    state.counters["drawCalls"] = counts.calls;
    state.counters["triangles"] = counts.triangles;
    state.counters["glyphs"] = counts.glyphs;
    state.counters["widgets"] = counts.widgets;
}

// The world at the game's default scale, and at full size.
void FrameWithRendering(benchmark::State& state, RenderScene scene) { Frame(state, scene, std::nullopt, true); }
void FrameWithRenderingFullSize(benchmark::State& state, RenderScene scene) { Frame(state, scene, 1.0f, true); }
void FrameWithoutDrawing(benchmark::State& state, RenderScene scene) { Frame(state, scene, std::nullopt, false); }

BENCHMARK_CAPTURE(FrameWithRendering, Garage, RenderScene::Garage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRendering, City1, RenderScene::City1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRendering, City2, RenderScene::City2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRenderingFullSize, Garage, RenderScene::Garage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRenderingFullSize, City1, RenderScene::City1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithRenderingFullSize, City2, RenderScene::City2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithoutDrawing, Garage, RenderScene::Garage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithoutDrawing, City1, RenderScene::City1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameWithoutDrawing, City2, RenderScene::City2)->Unit(benchmark::kMillisecond);

// The performance table's 1080p row: the first city at the game's default world scale
// with four render threads. llvmpipe reads LP_NUM_THREADS when the process makes its first
// GL context, so run this in a process of its own (--benchmark_filter) for the figure to
// be four threads' whatever ran before.
void BM_City1At1080pSoftwareGL(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "4", 1);
    std::string error;
    RenderedScene rendered(RenderScene::City1, std::nullopt, true, error);
    if (!rendered.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> walls;
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        const auto before = std::chrono::steady_clock::now();
        rendered.Frame();
        walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    const double frameMs = Median(walls);
    state.counters["fps"] = frameMs > 0 ? 1000.0 / frameMs : 0.0;
    state.counters["frame_ms"] = frameMs;
    state.counters["main_thread_ms"] = rendered.submitMs();
    state.counters["allCoresMs"] = 1000.0 * static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC /
                                   static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["scale"] = rendered.scale();
    state.counters["meshes"] = rendered.counts().meshes;
    state.counters["drawCalls"] = rendered.counts().calls;
}
BENCHMARK(BM_City1At1080pSoftwareGL)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace torvel_bench
