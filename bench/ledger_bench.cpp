// Cost of the coin ledger per coin change: a frame whose commit holds a changed balance
// and so one ledger line, against the same commit with the ledger unhooked. The
// difference is what the ledger adds to a purchase or a credit.
#include <benchmark/benchmark.h>

#include "bench_record.h"
#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"

namespace {

using torvel_bench::BenchRecord;

// A frame's commit after one coin change: the signed value and its ledger line.
void BM_CommitOfACoinChangeWithItsLedgerLine(benchmark::State& state) {
    BenchRecord record;
    int coins = 0;
    for (auto _ : state) {
        LedgerSource source("AdCoin", "reward advert");
        SecurePrefs::SetInt("SSke", ++coins);
        record.storage().CommitPending();
    }
    state.counters["lines"] = static_cast<double>(record.storage().ledger().lines().size());
}
BENCHMARK(BM_CommitOfACoinChangeWithItsLedgerLine)->Unit(benchmark::kMicrosecond);

// The same commit with the ledger unhooked: the signed value's row alone.
void BM_CommitOfACoinChangeWithoutTheLedger(benchmark::State& state) {
    BenchRecord record;
    record.storage().secure().onChange = nullptr;
    int coins = 0;
    for (auto _ : state) {
        SecurePrefs::SetInt("SSke", ++coins);
        record.storage().CommitPending();
    }
}
BENCHMARK(BM_CommitOfACoinChangeWithoutTheLedger)->Unit(benchmark::kMicrosecond);

// The line kept in memory at the moment of the change, before any commit.
void BM_LedgerLineAppendedInMemory(benchmark::State& state) {
    BenchRecord record;
    int coins = 0;
    for (auto _ : state) {
        LedgerSource source("BuyCar", "car 3");
        SecurePrefs::SetInt("SSke", ++coins);
    }
}
BENCHMARK(BM_LedgerLineAppendedInMemory)->Unit(benchmark::kNanosecond);

}  // namespace
