// Cost of one state hash in the first city with its traffic out: the hash alone (what
// `torvel run --hash-every` and a replay's `hash` lines pay) and the entries written down
// with it (what `torvel play --record` pays at each of its hash lines).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/content_source.h"
#include "app/replay/state_snapshot.h"
#include "app/script/runner.h"
#include "app/session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kIntoTheCity = R"(load Garage
frames 2
press /Canvas/DriveButton
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.buildIndex == 1
seconds 2
)";

template <class Measure>
void InTheCity(benchmark::State& state, Measure measure) {
    const fs::path device = fs::temp_directory_path() / "torvel-state-hash-bench";
    fs::remove_all(device);
    app::SessionOptions options;
    options.deviceRoot = device;
    options.contentDir = app::FindContent(std::nullopt);
    {
        app::Session session(options);
        std::ostringstream out, err;
        if (app::script::RunScript(session, kIntoTheCity, {"City1", 1.0 / 60.0}, out, err) != app::script::kRunOk) {
            state.SkipWithError((out.str() + err.str()).c_str());
            return;
        }
        size_t entries = app::TakeSnapshot(session).size();
        for (auto _ : state) measure(session);
        state.counters["entries"] = static_cast<double>(entries);
    }
    fs::remove_all(device);
}

void BM_StateHashInTheFirstCity(benchmark::State& state) {
    InTheCity(state, [](app::Session& session) { benchmark::DoNotOptimize(app::StateHash(session)); });
}
BENCHMARK(BM_StateHashInTheFirstCity)->Unit(benchmark::kMillisecond);

void BM_StateSnapshotInTheFirstCity(benchmark::State& state) {
    InTheCity(state, [](app::Session& session) {
        std::uint64_t hash = 0;
        benchmark::DoNotOptimize(app::TakeSnapshot(session, &hash));
    });
}
BENCHMARK(BM_StateSnapshotInTheFirstCity)->Unit(benchmark::kMillisecond);

}  // namespace
