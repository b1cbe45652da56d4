// Cost of saving the record back to back, as fast as the writer thread goes: the
// end-of-frame commit after a busy frame, and one write handed over on its own (a
// Prefs::Save after a single fuel write). Back to back, each hand-over waits for the
// commit before it, so these measure the writer's pace; BM_FuelSaveAndCommitPacedAtRealTime
// measures what the game thread pays in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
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

// A long session at headless speed: a fuel write and a few tuning writes committed every
// frame, as fast as the machine goes. The counters give the write-ahead log's size, which
// the writer's checkpoints between commits hold under a megabyte.
void BM_WalSizeOverALongSession(benchmark::State& state) {
    BenchRecord record;
    const std::filesystem::path wal = record.storage().database().file().string() + "-wal";
    std::uintmax_t largest = 0;
    double total = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        ++frames;
        Prefs::SetFloat("Fuelvalue", static_cast<float>(frames % 100000) * 0.001f);
        Prefs::SetString("bulk" + std::to_string(frames % 50), std::string(500, 'v').append(std::to_string(frames)));
        record.storage().CommitPending();
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(wal, ec);
        if (!ec) {
            largest = std::max(largest, size);
            total += static_cast<double>(size);
        }
    }
    state.counters["wal_max_bytes"] = static_cast<double>(largest);
    state.counters["wal_mean_bytes"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_WalSizeOverALongSession)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
