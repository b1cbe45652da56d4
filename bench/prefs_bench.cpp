// Cost of saving the record: the end-of-frame commit after a busy frame, and one
// write committed on its own (what Prefs::Save after a single fuel write costs).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_record.h"
#include "platform/engine/prefs.h"
#include "runtime/base/log_sink.h"
#include "runtime/storage/storage.h"

namespace {

using torvel_bench::BenchRecord;

void BM_FrameCommitOf100Writes(benchmark::State& state) {
    BenchRecord record;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("Rims_ID_Buyed" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        // New values every round: rewriting a stored value would queue nothing.
        ++round;
        for (int i = 0; i < 100; ++i) Prefs::SetInt(keys[i], round + i);
        record.storage().CommitPending();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FrameCommitOf100Writes)->Unit(benchmark::kMicrosecond);

void BM_SingleWriteAndSave(benchmark::State& state) {
    BenchRecord record;
    float fuel = 0.0f;
    for (auto _ : state) {
        fuel += 0.25f;
        Prefs::SetFloat("Fuelvalue", fuel);
        Prefs::Save();
    }
}
BENCHMARK(BM_SingleWriteAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
