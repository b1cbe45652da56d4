// Cost of saving the record: the end-of-frame commit after a busy frame, and one
// write committed on its own (what Prefs::Save after a single fuel write costs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/prefs.h"
#include "runtime/base/log_sink.h"
#include "runtime/storage/storage.h"

namespace {

// A fresh record in a folder of its own, removed afterwards.
class BenchRecord {
public:
    BenchRecord() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvel-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        runtime::LogSink::Instance().SetEchoToStderr(false);
        storage_ = std::make_unique<runtime::Storage>(folder_);
        storage_->Install();
    }
    ~BenchRecord() {
        storage_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    runtime::Storage& storage() { return *storage_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<runtime::Storage> storage_;
};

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
