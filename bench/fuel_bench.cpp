// What the tank costs a physics step while the car moves: the burn, the gauge, and the
// level written and flushed to the saved record, against the 20 ms step it runs in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench_record.h"
#include "rows/fuel_commit_rows.h"
#include "rows/moving_tank.h"
#include "driving/fuel_system.h"
#include "flow/saved_record.h"
#include "platform/engine/prefs.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/storage/storage.h"

namespace {

constexpr double kPhysicsStep = 0.02;

// A record of its own and a scene with a moving car and its tank.
class TankBench {
public:
    FuelSystem& fuel() { return tank_.fuel(); }
    void KeepFuelling() { tank_.KeepFuelling(); }

private:
    torvel_bench::BenchRecord record_;
    torvel_bench::MovingTank tank_;
};

// The share of a 20 ms physics step one iteration took, in percent of the step.
void ReportShareOfStep(benchmark::State& state, std::chrono::steady_clock::time_point began) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double perStep = seconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["pct_of_20ms_step"] = perStep / kPhysicsStep * 100.0;
}

void BM_FuelStepWhileMoving(benchmark::State& state) {
    TankBench bench;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bench.fuel().FixedUpdate();
        bench.KeepFuelling();
    }
    ReportShareOfStep(state, began);
}
BENCHMARK(BM_FuelStepWhileMoving)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same step in a frame that has also changed other keys: they go out with the flush.
void BM_FuelStepWithTenOtherChangedKeys(benchmark::State& state) {
    TankBench bench;
    int round = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 10; ++i) Prefs::SetInt("Rims_ID" + std::to_string(i), round + i);
        bench.fuel().FixedUpdate();
        bench.KeepFuelling();
    }
    ReportShareOfStep(state, began);
}
BENCHMARK(BM_FuelStepWithTenOtherChangedKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The fuel save and its commit with steps 19 ms apart, as in play, against a whole-file save
// of the same record paced the same way. Back to back, the writer never sleeps and the
// caches stay warm: that measured several times under what a player's phone pays.
// Measured once a run (about 45 s) for both benchmarks below, which the performance table
// reads: the first for the cost, the second for the ratio.
const torvel_bench::FuelCommitFigures& PacedFigures() {
    static const torvel_bench::FuelCommitFigures figures = torvel_bench::MeasureFuelCommit();
    return figures;
}

void ReportFigures(benchmark::State& state) {
    const torvel_bench::FuelCommitFigures& figures = PacedFigures();
    for (auto _ : state) benchmark::DoNotOptimize(figures.meanMicros);
    state.counters["mean_us"] = figures.meanMicros;
    state.counters["p999_us"] = figures.p999Micros;
    state.counters["max_us"] = figures.maxMicros;
    state.counters["whole_file_mean_us"] = figures.wholeFileMeanMicros;
    state.counters["whole_file_p999_us"] = figures.wholeFileP999Micros;
    state.counters["times_cheaper"] = figures.timesCheaper;
    state.counters["game_thread_syncs"] = static_cast<double>(figures.gameThreadSyncs);
    state.counters["record_keys"] = static_cast<double>(figures.recordKeys);
}

void BM_FuelSaveAndCommitPacedAtRealTime(benchmark::State& state) { ReportFigures(state); }
BENCHMARK(BM_FuelSaveAndCommitPacedAtRealTime)->Iterations(1);

void BM_FuelCommitAgainstWholeFileSave(benchmark::State& state) { ReportFigures(state); }
BENCHMARK(BM_FuelCommitAgainstWholeFileSave)->Iterations(1);

}  // namespace
