#pragma once
// A fresh saved record in a temporary folder of its own, installed as the game's record and
// removed afterwards, so a bench measures real commits without touching anything else.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "runtime/base/log_sink.h"
#include "runtime/storage/storage.h"

namespace torvel_bench {

class BenchRecord {
public:
    BenchRecord() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvel-bench-XXXXXX").string();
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
    BenchRecord(const BenchRecord&) = delete;
    BenchRecord& operator=(const BenchRecord&) = delete;
    runtime::Storage& storage() { return *storage_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<runtime::Storage> storage_;
};

}  // namespace torvel_bench
