// Cost of the tuning shop's first refresh on a fresh record, in the shipped garage as a
// player reaches it: every family's defaults written for every car, the nested refreshes,
// the selected car's look put back, and the end-of-frame commit of every write in one
// transaction. Each round starts from a fresh record of its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/content_source.h"
#include "app/script/runner.h"
#include "app/session.h"
#include "bench_record.h"
#include "garage/sporti_manager.h"
#include "runtime/base/log_sink.h"

namespace {

namespace fs = std::filesystem;
using torvel_bench::BenchRecord;

void RunFirstRefresh(benchmark::State& state, bool commit) {
    const fs::path device = fs::temp_directory_path() / "torvel-sporti-refresh-bench";
    fs::remove_all(device);
    app::SessionOptions options;
    options.deviceRoot = device;
    options.contentDir = app::FindContent(std::nullopt);
    app::Session session(options);
    std::ostringstream out, err;
    if (app::script::RunScript(session, "load Garage\nframes 2\n", {"Garage", 0.02}, out, err) != app::script::kRunOk) {
        state.SkipWithError((out.str() + err.str()).c_str());
        return;
    }
    SportiManager* shop = nullptr;
    session.engine().ForEachObject(true, [&](GameObject& object) {
        if (auto found = object.GetComponent<SportiManager>()) shop = found.get();
        return shop != nullptr;
    });
    if (shop == nullptr) {
        state.SkipWithError("the garage has no tuning shop");
        return;
    }
    int64_t writes = 0;
    {
        std::unique_ptr<BenchRecord> record;
        for (auto _ : state) {
            state.PauseTiming();
            record.reset();
            record = std::make_unique<BenchRecord>();
            runtime::LogSink::Instance().Clear();
            state.ResumeTiming();
            shop->CheckSportiItems();
            if (commit) record->storage().CommitPending();  // the end-of-frame commit
            state.PauseTiming();
            writes = static_cast<int64_t>(record->storage().prefs().values().size());
            if (writes == 0) state.SkipWithError("the refresh did not write the defaults");
            state.ResumeTiming();
        }
    }
    session.storage().Install();
    state.counters["keys written"] = static_cast<double>(writes);
    session.Quit();
    fs::remove_all(device);
}
// The figure that counts: the refresh with its commit.
void BM_FirstTuningRefreshInTheShippedGarageOnAFreshRecord(benchmark::State& state) { RunFirstRefresh(state, true); }
// The refresh alone, to tell its own cost from the commit's.
void BM_FirstTuningRefreshInTheShippedGarageWithoutTheCommit(benchmark::State& state) { RunFirstRefresh(state, false); }
BENCHMARK(BM_FirstTuningRefreshInTheShippedGarageOnAFreshRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstTuningRefreshInTheShippedGarageWithoutTheCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
