// Cost of one state hash in the first city with its traffic out: the hash alone (what
// `torvel run --hash-every` and a replay's `hash` lines pay) and the entries written down
// with it (what `torvel play --record` pays at each of its hash lines), and the line those
// entries add to the recording's state file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/content_source.h"
#include "app/replay/state_journal.h"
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

// `prepare` runs once in the city and returns what each iteration measures.
template <class Prepare>
void InTheCity(benchmark::State& state, Prepare prepare) {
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
        auto measure = prepare(session);
        for (auto _ : state) measure();
        state.counters["entries"] = static_cast<double>(entries);
    }
    fs::remove_all(device);
}

void BM_StateHashInTheFirstCity(benchmark::State& state) {
    InTheCity(state, [](app::Session& session) {
        return [&session] { benchmark::DoNotOptimize(app::StateHash(session)); };
    });
}
BENCHMARK(BM_StateHashInTheFirstCity)->Unit(benchmark::kMillisecond);

void BM_StateSnapshotInTheFirstCity(benchmark::State& state) {
    InTheCity(state, [](app::Session& session) {
        return [&session] {
            std::uint64_t hash = 0;
            benchmark::DoNotOptimize(app::TakeSnapshot(session, &hash));
        };
    });
}
BENCHMARK(BM_StateSnapshotInTheFirstCity)->Unit(benchmark::kMillisecond);

// One hash line of a recording at 60 frames a line: the journal compares a second's
// worth of driving with the line before and writes what changed.
void BM_StateJournalLineInTheFirstCity(benchmark::State& state) {
    InTheCity(state, [](app::Session& session) {
        std::vector<app::StateSnapshot> lines{app::TakeSnapshot(session)};
        for (int i = 0; i < 60; ++i) session.Frame(1.0 / 60.0);
        lines.push_back(app::TakeSnapshot(session));
        return [lines = std::move(lines), journal = std::make_shared<app::StateJournalWriter>("/dev/null"),
                next = size_t{0}]() mutable {
            journal->Write(static_cast<long long>(next), lines[next % 2]);
            ++next;
        };
    });
}
BENCHMARK(BM_StateJournalLineInTheFirstCity)->Unit(benchmark::kMillisecond);

}  // namespace
