#pragma once
// The saved record's database file, prefs.db: WAL journal with synchronous=NORMAL, so
// a committed transaction survives any crash of the game, and automatic checkpoints
// off on the game thread (a worker does them). Every table's changes of one frame are
// committed together in one transaction.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/checkpoint_worker.h"
#include "runtime/storage/record_table.h"
#include "runtime/storage/sqlite_connection.h"

namespace runtime {

class RecordDatabase {
public:
    // Opens <folder>/prefs.db and loads every table. Never throws: a damaged file is
    // moved aside and a fresh one started; any other failure leaves the record in
    // memory only for this session. Each case writes one log line.
    RecordDatabase(const std::filesystem::path& folder, std::vector<RecordTable*> tables);
    // A record that opens no file at all: its values last for this session only.
    static constexpr struct MemoryOnlyTag {
    } kMemoryOnly{};
    RecordDatabase(const std::filesystem::path& folder, std::vector<RecordTable*> tables, MemoryOnlyTag);
    // Commits what is queued and stops the checkpoint worker.
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    // Writes every table's queued changes in one transaction; nothing to do when nothing
    // changed. On failure the changes stay queued for the next call; returns false.
    bool CommitPending();
    // Commits, then folds the WAL into the database: a paused app may be killed unseen.
    void CommitAndCheckpoint();

    // False when the file could not be opened: values last only for this session.
    bool persistent() const { return connection_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved this session.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // Background checkpoints finished (for tests and diagnostics).
    int checkpointsCompleted() const { return worker_ ? worker_->Completed() : 0; }

private:
    bool Commit(bool mayRecover);
    void Open(bool loadTables);
    void Close();
    // `state` says what is wrong with the file: "is damaged", "failed 30 commits in a row".
    bool MoveDamagedAside(const std::string& reason, const std::string& state);
    // Moves the file aside, opens a fresh one and writes every value in memory into it.
    bool StartAfresh(const std::string& reason, const std::string& state);
    void ReportIfTableless();
    // A full checkpoint on the game's connection that leaves the log empty; the SQLite code.
    int EmptyLog();
    // Back-pressure when the worker falls behind: copy the log on the game's connection.
    void CatchUp();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    std::vector<RecordTable*> tables_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<CheckpointWorker> worker_;
    std::optional<std::filesystem::path> movedAside_;
    bool commitFailing_ = false;
    int failedCommits_ = 0;
    int walPages_ = 0;
    bool gaveUpFile_ = false;      // moved aside after repeated failed commits this session
    long long existingBytes_ = -1;  // size of prefs.db before this session opened it; -1 none  // frames in the log after the last commit
};

}  // namespace runtime
