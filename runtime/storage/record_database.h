#pragma once
// The saved record's database file, prefs.db: WAL journal with synchronous=NORMAL, so
// a committed transaction survives any crash of the game. Once open, the file belongs to
// a writer thread (RecordWriter): the game hands it every table's changes of a frame as
// one batch and goes on. What to do when a commit fails is decided here, on the game
// thread, when the outcome comes back, and every log line is written from here too.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/storage/record_table.h"
#include "runtime/storage/record_writer.h"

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
    // Commits what is queued, waits for it and stops the writer.
    ~RecordDatabase();
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    // The end-of-frame commit: hands every table's queued changes to the writer as one
    // batch and returns; nothing to do when nothing changed. May leave the batch before it
    // (the frame's fuel save) in flight, so it never waits for a commit at real-time pace.
    void CommitPending();
    // Prefs::Save: the same, but every batch before it is in the file before it leaves. So
    // a physics step's save finds the step before it, and that step's frame, written: a
    // kill loses at most the last step's changes.
    void Save();
    // Waits for the writer. True when the last batch reached the file; a failed one stays
    // queued for the next hand-over.
    bool Flush();
    // Save and Flush (tools and tests, which read the file straight after).
    bool CommitNow();
    // Commits, then folds the WAL into the database and waits: a paused app may be
    // killed unseen.
    void CommitAndCheckpoint();

    // For a throwaway device (a headless run's, removed when the run ends): nobody can
    // recover its record after a kill, so a step's save does not wait for the batches
    // before it, and the frames' changes go to the writer gathered, a batch for many
    // frames. Waits for tools and tests (CommitNow, Flush), pause and quit are as before.
    void SetThrowaway() { throwaway_ = true; }

    // False when the file could not be opened: values last only for this session.
    bool persistent() const { return writer_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved this session.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // Checkpoints the writer ran between commits (for tests and diagnostics).
    int checkpointsCompleted() const { return writer_ ? writer_->checkpointsCompleted() : 0; }

private:
    // The game's hand-overs (the frame's commit, Prefs::Save): on a throwaway device they
    // gather instead of waiting.
    void HandOverStep(int inFlight);
    // Leaves at most `inFlight` earlier batches unfinished.
    void HandOver(WriteJob::Kind kind, int inFlight);
    bool AnythingQueued() const;
    // Takes in the outcomes of all batches but the last `inFlight`, in order.
    void SettleAll(int inFlight);
    void Settle(const WriteJob& job);
    // A job with empty rows for every table: one that came back, or a new one.
    std::unique_ptr<WriteJob> EmptyJob();
    void ReportAfresh(const WriteOutcome& outcome);
    void Open();
    // `created`: the file held nothing and has just been given its tables.
    void ReportIfTableless(Connection& connection, bool created);
    // `state` says what is wrong with the file: "is damaged", "failed 30 commits in a row".
    bool MoveDamagedAside(const std::string& reason, const std::string& state);

    std::filesystem::path file_;
    std::vector<RecordTable*> tables_;
    std::unique_ptr<RecordWriter> writer_;
    std::vector<std::unique_ptr<WriteJob>> finished_;   // taken back from the writer, being settled
    std::vector<std::unique_ptr<WriteJob>> spareJobs_;  // settled and emptied, for the next batches
    std::optional<std::filesystem::path> movedAside_;
    // Why the next hand-over moves the file aside and writes everything afresh, and what
    // the file's state is called then; set while that is due or under way.
    std::optional<std::pair<std::string, std::string>> afreshDue_;
    std::pair<std::string, std::string> afreshUnderWay_;
    bool throwaway_ = false;
    int gathered_ = 0;  // throwaway: hand-overs with changes since the last batch left
    bool lastWritten_ = true;
    bool commitFailing_ = false;
    int failedCommits_ = 0;
    bool gaveUpFile_ = false;       // moved aside after repeated failed commits this session
    long long existingBytes_ = -1;  // size of prefs.db before this session opened it; -1 none
};

}  // namespace runtime
