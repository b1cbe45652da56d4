#include "runtime/storage/record_database.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/engine/log.h"
#include "runtime/storage/damaged_file.h"

namespace runtime {

namespace {

// WAL size (pages of the default 4 KiB) past which the worker is asked to checkpoint.
// Small enough that the log stays under a megabyte, large enough that a checkpoint
// covers many frames' commits.
constexpr int kCheckpointPages = 200;
// Once checkpointed, the log file is cut back to this size instead of staying as large
// as it ever grew.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=1048576";
// Tries of 5 ms at pause for the full checkpoint that empties the log.
constexpr int kPauseCheckpointAttempts = 40;
// WAL size past which a commit empties the log itself. A worker's passive checkpoint can
// only let the log start over once it has caught up with every frame; with commits at
// headless speed it never does, and the log grew by a hundred megabytes a second. At
// real-time pace the worker keeps up and this never happens.
constexpr int kBackPressurePages = 2 * kCheckpointPages;
// Commits in a row that may fail before the file is given up: a store whose every commit
// fails (a damaged schema, a -shm that is a folder) would otherwise retry forever and never
// save again. Moved aside once a session; after that the record goes on retrying.
constexpr int kFailuresBeforeMovingAside = 30;
// Steps of 0.2 ms that a commit under back-pressure waits for the worker's checkpoint.
constexpr int kCatchUpAttempts = 50;

// The file is not a record we can use: damaged, or a database of some other layout.
bool MovingAsideHelps(const SqliteError& error) { return error.damaged() || error.code() == SQLITE_ERROR; }

}  // namespace

RecordDatabase::RecordDatabase(const std::filesystem::path& folder, std::vector<RecordTable*> tables)
    : file_(folder / "prefs.db"), tables_(std::move(tables)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("saved record: cannot create " + folder.string() + " (" + ec.message() +
                        "); this session's values are kept in memory only");
        return;
    }
    std::error_code sizeError;
    const auto sizeBefore = std::filesystem::file_size(file_, sizeError);
    if (!sizeError) existingBytes_ = static_cast<long long>(sizeBefore);
    try {
        Open(true);
    } catch (const SqliteError& error) {
        Close();
        bool retried = false;
        if (MovingAsideHelps(error) && MoveDamagedAside(error.what(), "is damaged")) {
            try {
                Open(true);
                retried = true;
            } catch (const SqliteError& again) {
                Close();
                Debug::LogError("saved record: a fresh " + file_.string() + " cannot be opened either (" +
                                again.what() + "); this session's values are kept in memory only");
                return;
            }
        }
        if (!retried) {
            Debug::LogError("saved record: cannot open " + file_.string() + " (" + error.what() +
                            "); this session's values are kept in memory only");
        }
    }
}

RecordDatabase::RecordDatabase(const std::filesystem::path& folder, std::vector<RecordTable*> tables, MemoryOnlyTag)
    : file_(folder / "prefs.db"), tables_(std::move(tables)) {}

RecordDatabase::~RecordDatabase() {
    CommitPending();
    Close();
}

void RecordDatabase::Open(bool loadTables) {
    connection_ = std::make_unique<Connection>(file_);
    std::string mode = connection_->QueryText("PRAGMA journal_mode=WAL");
    if (mode != "wal") {
        // Without WAL, NORMAL no longer protects a commit against a power cut.
        Debug::LogWarning("saved record: " + file_.string() + " cannot use a write-ahead log (journal mode '" + mode +
                          "'); writing with full sync instead");
        connection_->Exec("PRAGMA synchronous=FULL");
    } else {
        connection_->Exec("PRAGMA synchronous=NORMAL");
    }
    connection_->Exec("PRAGMA wal_autocheckpoint=0; PRAGMA busy_timeout=100;");
    connection_->Exec(kJournalSizeLimit);
    // The full check, not quick_check: that one skips comparing the indexes with their
    // tables, and a flipped bit in the key index passed it, leaving a file whose lookups
    // and writes go wrong later. The record is a few pages; the check costs little.
    std::string check = connection_->QueryText("PRAGMA integrity_check");
    if (check != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity_check: " + check);
    if (loadTables && existingBytes_ >= 0) ReportIfTableless();
    for (RecordTable* table : tables_) {
        if (loadTables) {
            table->Load(*connection_);
        } else {
            table->CreateTable(*connection_);
        }
    }
    // Installed after wal_autocheckpoint=0, which would otherwise replace it.
    sqlite3_wal_hook(connection_->handle(), &RecordDatabase::OnWalCommit, this);
    worker_ = std::make_unique<CheckpointWorker>(file_);
}

void RecordDatabase::ReportIfTableless() {
    // A file with none of our tables holds no record: say so, rather than start a fresh
    // one as silently as on a new phone. (A file of 0 bytes whose log holds the tables is
    // a record that was never checkpointed; it has its tables.)
    const std::string tables = connection_->QueryText(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('prefs', 'secure_prefs')");
    if (tables != "0") return;
    const std::string what = existingBytes_ == 0 ? "is empty (0 bytes)" : "holds no saved tables";
    Debug::LogError("saved record: " + file_.string() + " " + what + "; started a fresh record in it");
}

void RecordDatabase::Close() {
    // The worker's connection goes first, so the game's is the last one to close.
    worker_.reset();
    connection_.reset();
}

bool RecordDatabase::MoveDamagedAside(const std::string& reason, const std::string& state) {
    std::string error;
    auto moved = MoveAside(file_, error);
    if (!moved) {
        Debug::LogError("saved record: " + file_.string() + " " + state + " (" + reason + ") and " + error);
        return false;
    }
    movedAside_ = *moved;
    existingBytes_ = -1;
    Debug::LogError("saved record: " + file_.string() + " " + state + " (" + reason + "); moved it to " +
                    moved->string() + " and started a fresh record");
    return true;
}

bool RecordDatabase::StartAfresh(const std::string& reason, const std::string& state) {
    Close();
    if (!MoveDamagedAside(reason, state)) return false;
    try {
        Open(false);
    } catch (const SqliteError& again) {
        Close();
        Debug::LogError("saved record: a fresh " + file_.string() + " cannot be opened (" + again.what() +
                        "); this session's values are kept in memory only");
        return false;
    }
    for (RecordTable* table : tables_) table->QueueEverything();
    return Commit(false);
}

int RecordDatabase::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* database = static_cast<RecordDatabase*>(self);
    database->walPages_ = pages;
    if (pages >= kCheckpointPages && database->worker_) database->worker_->Request();
    return SQLITE_OK;
}

bool RecordDatabase::CommitPending() { return Commit(true); }

bool RecordDatabase::Commit(bool mayRecover) {
    bool pending = false;
    for (RecordTable* table : tables_) pending = pending || table->HasPending();
    if (!pending || !connection_) return true;

    try {
        connection_->Cached("BEGIN").Run();
        for (RecordTable* table : tables_) {
            if (table->HasPending()) table->WritePending(*connection_);
        }
        connection_->Cached("COMMIT").Run();
    } catch (const SqliteError& error) {
        if (!sqlite3_get_autocommit(connection_->handle())) {
            try {
                connection_->Cached("ROLLBACK").Run();
            } catch (const SqliteError&) {
                // The failed transaction is gone either way.
            }
        }
        if (error.damaged() && mayRecover) {
            // The file broke under us: keep what memory holds by writing all of it afresh.
            return StartAfresh(error.what(), "is damaged");
        }
        ++failedCommits_;
        if (!commitFailing_) {
            commitFailing_ = true;
            Debug::LogError(std::string("saved record: cannot write ") + file_.string() + " (" + error.what() +
                            "); the changes are kept and retried at the next commit");
        }
        if (mayRecover && !gaveUpFile_ && failedCommits_ >= kFailuresBeforeMovingAside) {
            gaveUpFile_ = true;
            const std::string state = "failed " + std::to_string(failedCommits_) + " commits in a row";
            commitFailing_ = false;
            failedCommits_ = 0;
            return StartAfresh(error.what(), state);
        }
        return false;
    }
    for (RecordTable* table : tables_) table->CommitSucceeded();
    // A failure here is not the commit's: the next commit tries again, and pause reports it.
    if (walPages_ >= kBackPressurePages) CatchUp();
    if (commitFailing_) {
        Debug::Log("saved record: written again after " + std::to_string(failedCommits_) + " failed commits");
        commitFailing_ = false;
        failedCommits_ = 0;
    }
    if (worker_) {
        std::string error = worker_->TakeError();
        if (!error.empty()) Debug::LogWarning("saved record: background checkpoint failed (" + error + ")");
    }
    return true;
}

void RecordDatabase::CommitAndCheckpoint() {
    CommitPending();
    if (!connection_) return;
    const int rc = EmptyLog();
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        Debug::LogWarning(std::string("saved record: checkpoint of ") + file_.string() + " failed (" +
                          sqlite3_errstr(rc) + ")");
    }
}

void RecordDatabase::CatchUp() {
    // Between two commits of the only writer, a checkpoint copies every frame, so the next
    // commit starts the log over (cut back to journal_size_limit). Busy means the worker is
    // at it right now: wait for it in short steps, then go on; the next commit tries again.
    for (int attempt = 0; attempt < kCatchUpAttempts; ++attempt) {
        const int rc = sqlite3_wal_checkpoint_v2(connection_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_BUSY) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

int RecordDatabase::EmptyLog() {
    sqlite3* db = connection_->handle();
    // The worker may be mid-checkpoint; waiting a little for it is fine (at pause, or once
    // in hundreds of commits at headless speed). If it stays busy, copy what can be copied.
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < kPauseCheckpointAttempts && (rc & 0xff) == SQLITE_BUSY; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    if ((rc & 0xff) == SQLITE_BUSY) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    walPages_ = 0;
    return rc;
}

}  // namespace runtime
