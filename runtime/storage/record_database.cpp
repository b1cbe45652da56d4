#include "runtime/storage/record_database.h"

#include <system_error>

#include "platform/engine/log.h"
#include "runtime/storage/damaged_file.h"

namespace runtime {

namespace {

// Commits in a row that may fail before the file is given up: a store whose every commit
// fails (a damaged schema, a -shm that is a folder) would otherwise retry forever and never
// save again. Moved aside once a session; after that the record goes on retrying.
constexpr int kFailuresBeforeMovingAside = 30;

// On a throwaway device, the game's hand-overs with changes that go to the writer as one
// batch, and the batches that may be in flight. Counted in calls, never in time, so which
// batch holds what (and so every outcome) is the same from run to run. At headless speed
// a commit a step cost the session's one core more than its frames.
constexpr int kThrowawayGather = 32;
constexpr int kThrowawayInFlight = 2;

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
        Open();
    } catch (const SqliteError& error) {
        writer_.reset();
        bool retried = false;
        if (MovingAsideHelps(error) && MoveDamagedAside(error.what(), "is damaged")) {
            try {
                Open();
                retried = true;
            } catch (const SqliteError& again) {
                writer_.reset();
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
    CommitNow();
    writer_.reset();
}

void RecordDatabase::Open() {
    std::string walWarning;
    bool created = false;
    RecordWriter::CreateTables createTables = [tables = tables_](Connection& fresh) {
        for (RecordTable* table : tables) table->CreateTable(fresh);
    };
    std::unique_ptr<Connection> connection = RecordWriter::OpenFile(file_, createTables, walWarning, created);
    if (!walWarning.empty()) Debug::LogWarning(walWarning);
    if (existingBytes_ >= 0) ReportIfTableless(*connection, created);
    for (RecordTable* table : tables_) table->Load(*connection);
    writer_ = std::make_unique<RecordWriter>(std::move(connection), file_, std::move(createTables));
}

void RecordDatabase::ReportIfTableless(Connection& connection, bool created) {
    // A file with none of our tables holds no record: say so, rather than start a fresh
    // one as silently as on a new phone. (A file of 0 bytes whose log holds the tables is
    // a record that was never checkpointed; it has its tables.)
    if (!created) {
        const std::string tables = connection.QueryText(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('prefs', 'secure_prefs')");
        if (tables != "0") return;
    }
    const std::string what = existingBytes_ == 0 ? "is empty (0 bytes)" : "holds no saved tables";
    Debug::LogError("saved record: " + file_.string() + " " + what + "; started a fresh record in it");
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

void RecordDatabase::CommitPending() { HandOverStep(1); }

void RecordDatabase::Save() { HandOverStep(0); }

void RecordDatabase::HandOverStep(int inFlight) {
    if (throwaway_ && !afreshDue_) {
        if (!writer_ || !AnythingQueued() || ++gathered_ < kThrowawayGather) return;
        gathered_ = 0;
        inFlight = kThrowawayInFlight;
    }
    HandOver(WriteJob::Kind::kCommit, inFlight);
}

bool RecordDatabase::Flush() {
    if (!writer_) return true;
    SettleAll(0);
    return lastWritten_;
}

bool RecordDatabase::CommitNow() {
    HandOver(WriteJob::Kind::kCommit, 0);
    bool written = Flush();
    // The outcome may have given the file up: the move and the fresh write happen now.
    if (afreshDue_) {
        HandOver(WriteJob::Kind::kCommit, 0);
        written = Flush();
    }
    return written;
}

void RecordDatabase::CommitAndCheckpoint() {
    HandOver(WriteJob::Kind::kCommitAndEmptyLog, 0);
    Flush();
    if (afreshDue_) CommitNow();
}

bool RecordDatabase::AnythingQueued() const {
    for (const RecordTable* table : tables_) {
        if (table->HasPending()) return true;
    }
    return false;
}

void RecordDatabase::SettleAll(int inFlight) {
    finished_.clear();
    writer_->Wait(inFlight, finished_);
    for (std::unique_ptr<WriteJob>& job : finished_) {
        Settle(*job);
        // A written batch comes back emptied by the writer; a failed one keeps its rows
        // until its keys are queued again (Settle).
        if (!job->outcome.written) {
            for (auto& rows : job->batch) rows->Clear();
        }
        spareJobs_.push_back(std::move(job));
        if (!writer_) return;
    }
}

std::unique_ptr<WriteJob> RecordDatabase::EmptyJob() {
    if (!spareJobs_.empty()) {
        std::unique_ptr<WriteJob> job = std::move(spareJobs_.back());
        spareJobs_.pop_back();
        return job;
    }
    auto job = std::make_unique<WriteJob>();
    for (RecordTable* table : tables_) job->batch.push_back(table->NewRows());
    return job;
}

void RecordDatabase::HandOver(WriteJob::Kind kind, int inFlight) {
    if (!writer_) return;
    // An empty end-of-frame commit right after the step's fuel save must not wait for it.
    if (kind == WriteJob::Kind::kCommit && !afreshDue_ && !AnythingQueued()) return;
    // The batches before this one, but for the last `inFlight`, are in the file or known to
    // have failed before it leaves. Which outcomes are taken in here depends only on the
    // order of the calls, never on how far the writer has got.
    SettleAll(afreshDue_ ? 0 : inFlight);
    if (!writer_) return;
    if (afreshDue_) {
        // What was in flight belonged to the file given up: it is settled first (above), so
        // everything in memory goes into the fresh file in one batch.
        SettleAll(0);
        if (!writer_) return;
        for (RecordTable* table : tables_) table->QueueEverything();
        afreshUnderWay_ = std::move(*afreshDue_);
        afreshDue_.reset();
        kind = WriteJob::Kind::kAfresh;
    }
    std::unique_ptr<WriteJob> job = EmptyJob();
    job->kind = kind;
    for (size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i]->HasPending()) tables_[i]->TakePending(*job->batch[i]);
    }
    writer_->HandOver(std::move(job));
}

void RecordDatabase::Settle(const WriteJob& job) {
    const WriteOutcome* outcome = &job.outcome;
    if (!outcome->written) {
        for (size_t i = 0; i < tables_.size(); ++i) tables_[i]->BatchDone(*job.batch[i]);
    }
    if (job.kind == WriteJob::Kind::kAfresh) ReportAfresh(*outcome);
    if (!writer_) {
        lastWritten_ = false;
        return;
    }
    // A batch still meant for the file being given up: the fresh file gets its rows again.
    if (afreshDue_) return;

    if (outcome->written) {
        if (commitFailing_) {
            Debug::Log("saved record: written again after " + std::to_string(failedCommits_) + " failed commits");
            commitFailing_ = false;
            failedCommits_ = 0;
        }
    } else {
        const SqliteError error(outcome->errorCode, outcome->error);
        const bool mayRecover = job.kind != WriteJob::Kind::kAfresh;
        if (error.damaged() && mayRecover) {
            // The file broke under us: keep what memory holds by writing all of it afresh.
            afreshDue_.emplace(outcome->error, "is damaged");
        } else {
            ++failedCommits_;
            if (!commitFailing_) {
                commitFailing_ = true;
                Debug::LogError("saved record: cannot write " + file_.string() + " (" + outcome->error +
                                "); the changes are kept and retried at the next commit");
            }
            if (mayRecover && !gaveUpFile_ && failedCommits_ >= kFailuresBeforeMovingAside) {
                gaveUpFile_ = true;
                afreshDue_.emplace(outcome->error, "failed " + std::to_string(failedCommits_) + " commits in a row");
                commitFailing_ = false;
                failedCommits_ = 0;
            }
        }
    }
    const int checkpoint = outcome->checkpointCode;
    if (checkpoint != SQLITE_OK && (checkpoint & 0xff) != SQLITE_BUSY) {
        Debug::LogWarning(std::string("saved record: checkpoint of ") + file_.string() + " failed (" +
                          sqlite3_errstr(checkpoint) + ")");
    }
    lastWritten_ = outcome->written;
}

void RecordDatabase::ReportAfresh(const WriteOutcome& outcome) {
    const auto& [reason, state] = afreshUnderWay_;
    if (!outcome.movedTo) {
        Debug::LogError("saved record: " + file_.string() + " " + state + " (" + reason + ") and " + outcome.moveError);
    } else {
        movedAside_ = *outcome.movedTo;
        existingBytes_ = -1;
        Debug::LogError("saved record: " + file_.string() + " " + state + " (" + reason + "); moved it to " +
                        outcome.movedTo->string() + " and started a fresh record");
    }
    if (!outcome.walWarning.empty()) Debug::LogWarning(outcome.walWarning);
    if (!outcome.reopenError.empty()) {
        Debug::LogError("saved record: a fresh " + file_.string() + " cannot be opened (" + outcome.reopenError +
                        "); this session's values are kept in memory only");
    }
    // Without a file the writer has nothing left to do: the record is in memory from now.
    if (!writer_->HasFile()) writer_.reset();
}

}  // namespace runtime
