#pragma once
// The saved record's rows of the performance table: what the fuel save and its commit cost
// the game thread on a moving step, with steps paced at real time as in play, against a
// whole-file save of the same record (temp file, fsync, rename) paced the same way.
//
// BM_FuelSaveAndCommitPacedAtRealTime and BM_FuelCommitAgainstWholeFileSave
// (bench/fuel_bench.cpp) report these as counters for torvel_perf_table: mean_us, p999_us,
// max_us, whole_file_mean_us, whole_file_p999_us, times_cheaper, game_thread_syncs.
#include <cstdint>

namespace torvel_bench {

struct FuelCommitPlan {
    int steps = 2000;           // paced fuel steps measured
    int wholeFileSaves = 250;   // paced whole-file saves measured
    double stepSeconds = 0.019; // the pace: one physics step in play
};

struct FuelCommitFigures {
    double meanMicros = 0;            // fuel save + end-of-frame commit, game thread
    double p999Micros = 0;
    double maxMicros = 0;
    double wholeFileMeanMicros = 0;   // serialise, write temp, fsync, rename
    double wholeFileP999Micros = 0;
    double timesCheaper = 0;          // wholeFileMeanMicros / meanMicros
    std::int64_t gameThreadSyncs = 0; // fsyncs SQLite asked for on the game thread while measured
    std::int64_t recordKeys = 0;      // keys in the record both saves write
};

FuelCommitFigures MeasureFuelCommit(const FuelCommitPlan& plan = {});

}  // namespace torvel_bench
