#pragma once
// The standing fault suite: each soak hammers the saved record one way, prints its figures
// and returns whether it held. `count` is the soak's size (operations, kills, mutations or
// variants); a short run in the test suite and a long one by hand use the same code.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace faults {

bool ModelSoak(long long count, std::uint32_t seed, std::ostream& out);
bool TamperSoak(long long count, std::uint32_t seed, std::ostream& out);
bool CorruptionSoak(long long count, std::uint32_t seed, std::ostream& out);
bool KillSoak(long long count, std::uint32_t seed, std::ostream& out);

// A private scratch folder, removed with everything in it.
class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvel-faults-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A connection of its own to the record, as a hand-editing player would open.
class RawRecord {
public:
    explicit RawRecord(const std::filesystem::path& file);
    ~RawRecord();
    RawRecord(const RawRecord&) = delete;
    RawRecord& operator=(const RawRecord&) = delete;
    sqlite3* handle() { return db_; }
    void Exec(const std::string& sql);
    // First column of the first row as text, "" when there is none.
    std::string Text(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

// Quiet log, no echo to stderr: the soaks count lines instead.
void SilenceLog();
int LogLinesContaining(const std::string& fragment);
void ClearLog();

}  // namespace faults
