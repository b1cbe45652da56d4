#pragma once
// The thread that owns the record's SQLite connection once it is open. The game thread
// hands it one batch at a time (a frame's changes, a Prefs::Save) and goes on; the writer
// commits the batch at once, so neither a commit nor a checkpoint's fsync runs on the game
// thread. Checkpoints run beside the commits on a CheckpointWorker, so a batch never
// queues behind one's fsyncs; only when the log outgrows it (headless speed) does the
// writer checkpoint itself, between two commits.
//
// The game does not wake the writer for each batch (on this machine that cost 40 µs a
// step): while batches come, the writer looks for one every 2 ms; after a second without
// one it sleeps until a hand-over wakes it. A wait for the writer always wakes it. Once
// a wait has found the writer behind (frames faster than real time), the writer keeps
// looking for a while after each job, so a batch is written while the game plays its
// frame instead of while the next step's save sleeps until it is.
//
// Batches are committed one by one in the order they came. The caller says how many may
// still be in flight when it hands over the next (RecordDatabase keeps it to the batches of
// one physics step). The writer decides nothing and logs nothing: each outcome goes back to
// the game thread, which takes exactly the outcomes its wait called for, never one that
// merely happened to be ready, so the session's output never depends on the writer's
// timing.
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/storage/checkpoint_worker.h"
#include "runtime/storage/record_table.h"
#include "runtime/storage/sqlite_connection.h"

namespace runtime {

// One rows object per table of the record, in the record's table order.
using Batch = std::vector<std::unique_ptr<TableRows>>;

struct WriteOutcome {
    bool written = true;      // the batch reached the file
    int errorCode = 0;        // SQLite's code when it did not
    std::string error;        // and its message
    // kAfresh: where the file went, or why it could not be moved or reopened.
    std::optional<std::filesystem::path> movedTo;
    std::string moveError;
    std::string reopenError;  // set when the writer now has no file at all
    std::string walWarning;   // the fresh file cannot use a write-ahead log
    // kCommitAndEmptyLog: SQLite's answer to the checkpoint.
    int checkpointCode = 0;
};

// A job goes to the writer and comes back with its outcome; the game thread then empties
// it and hands it over again later, so a hand-over allocates nothing.
struct WriteJob {
    enum class Kind {
        kCommit,
        // Commit, then fold the whole log into the database and empty it (pause and quit).
        kCommitAndEmptyLog,
        // The file is given up: move it aside, open a fresh one and write the batch, which
        // then holds everything in memory.
        kAfresh,
    };
    Kind kind = Kind::kCommit;
    Batch batch;
    WriteOutcome outcome;
};

class RecordWriter {
public:
    // Creates the record's tables where they are missing.
    using CreateTables = std::function<void(Connection&)>;
    // Opens a record file, configured for the writer: WAL, synchronous, no automatic
    // checkpoints. A file that holds nothing yet gets its tables from `createTables` and
    // `created` is set. Sets `walWarning` when the journal cannot be a write-ahead log.
    // Throws SqliteError.
    static std::unique_ptr<Connection> OpenFile(const std::filesystem::path& file, const CreateTables& createTables,
                                                std::string& walWarning, bool& created);

    // Takes over `connection` (opened with OpenFile); `createTables` sets up a fresh file.
    RecordWriter(std::unique_ptr<Connection> connection, std::filesystem::path file, CreateTables createTables);
    // Finishes the batch in flight and stops; the connection closes on the writer.
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Hands a job over, behind those still in flight. Game thread only, like Wait.
    void HandOver(std::unique_ptr<WriteJob> job);
    // Waits until at most `inFlight` jobs are unfinished and appends all the others not
    // returned yet to `finished`, oldest first, each with its outcome.
    void Wait(int inFlight, std::vector<std::unique_ptr<WriteJob>>& finished);
    // False once a fresh file could not be opened: the writer has nothing to write to.
    bool HasFile();

    // Checkpoints finished beside and between commits (for tests and diagnostics).
    int checkpointsCompleted();

private:
    void Run();
    // Sleeps until the writer has finished job `number` and everything before it.
    void WaitFor(long long number);
    // After job `next - 1`: looks for job `next` for a short while, without sleeping.
    void KeepLooking(long long next);
    void Do(WriteJob& job);
    void Commit(const Batch& batch, WriteOutcome& outcome);
    int EmptyLog();
    void CheckpointIfLogIsLong();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    // Touched by the writer thread only once it runs.
    std::unique_ptr<Connection> connection_;
    std::filesystem::path file_;
    CreateTables createTables_;
    int walPages_ = 0;
    int requestedAtPages_ = 0;  // log size at the last request to the worker; 0 none since it started over
    int ownCheckpoints_ = 0;  // run by the writer under back-pressure
    bool ownCore_ = true;     // the process may run on more than one core

    // The hand-over takes no lock: job i waits in slot i % kSlots, `handedOver_` (written by
    // the game thread) and `finished_` (by the writer) say how far each side has got. On
    // this machine the lock and queues it replaced cost the game's step microseconds of
    // cache misses, their lines last written by the writer.
    static constexpr long long kSlots = 8;
    std::array<std::unique_ptr<WriteJob>, kSlots> slots_;
    alignas(64) std::atomic<long long> handedOver_{0};
    alignas(64) std::atomic<long long> finished_{0};
    std::atomic<bool> dormant_{false};  // asleep until woken, not looking for work
    std::atomic<bool> waiting_{false};  // the game thread sleeps until a job finishes
    std::atomic<bool> stopping_{false};
    // Set by a wait that found the writer behind; cleared by the writer once no job came
    // while it kept looking.
    std::atomic<bool> keepLooking_{false};
    std::atomic<bool> hasFile_{true};
    // Game thread only: jobs taken out of their slots (returned, or moved aside when every
    // slot was taken), and the finished ones moved aside, with their numbers.
    long long takenOut_ = 0;
    std::deque<std::pair<long long, std::unique_ptr<WriteJob>>> movedAside_;

    // For sleeping and waking only, and the checkpoint worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::unique_ptr<CheckpointWorker> checkpointer_;  // replaced with the file; under mutex_
    std::thread thread_;
};

}  // namespace runtime
