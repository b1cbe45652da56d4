#include "runtime/storage/record_writer.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "runtime/storage/damaged_file.h"

namespace runtime {

namespace {

// WAL size (pages of the default 4 KiB) past which the worker is asked to checkpoint.
// Small enough that the log stays under a megabyte, large enough that a checkpoint (two
// fsyncs) covers many frames' commits.
constexpr int kCheckpointPages = 200;
// WAL size past which the writer checkpoints itself after a commit. A passive checkpoint
// lets the log start over only if no commit came while it ran; at headless speed one
// always does, and the log grew by a hundred megabytes a second. Run between two commits
// of the only writer, the checkpoint copies every frame and the next commit starts the
// log over. At real-time pace the worker keeps up and this never happens.
constexpr int kBackPressurePages = 2 * kCheckpointPages;
// New log pages between two requests to the worker.
constexpr int kRequestEveryPages = kCheckpointPages / 4;
// Steps of 0.2 ms that the writer waits under back-pressure for the worker's checkpoint.
constexpr int kCatchUpAttempts = 50;
// Once checkpointed, the log file is cut back to this size instead of staying as large
// as it ever grew.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=1048576";
// Tries of 5 ms at pause for the full checkpoint that empties the log, which the worker's
// checkpoint or another process reading the record (torvel prefs) can hold up.
constexpr int kPauseCheckpointAttempts = 40;
// While batches come, how often the writer looks for the next one: well within a physics
// step, so a batch is in the file long before the next step's save would wait for it.
constexpr auto kLookEvery = std::chrono::milliseconds(2);
// Without a batch for this long the writer sleeps until it is woken.
constexpr auto kDormantAfter = std::chrono::seconds(1);
// Once a wait found the writer behind, how long it keeps looking for the next job after
// each one before it goes back to its looks every 2 ms. Frames played back to back hand a
// job over well within it; at real-time pace none comes, and it stops looking.
constexpr auto kKeepLookingFor = std::chrono::microseconds(300);

// A spinning thread's hint to the core that it is waiting.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

}  // namespace

namespace {

// Nothing on disk yet: no database bytes, and no log or journal that could hold some.
bool HoldsNothing(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(file.string() + suffix, ec);
        if (!ec && bytes > 0) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Connection> RecordWriter::OpenFile(const std::filesystem::path& file, const CreateTables& createTables,
                                                   std::string& walWarning, bool& created) {
    created = HoldsNothing(file);
    auto connection = std::make_unique<Connection>(file);
    connection->Exec("PRAGMA wal_autocheckpoint=0; PRAGMA busy_timeout=100;");
    connection->Exec(kJournalSizeLimit);
    if (created) {
        // A file that holds nothing has nothing to protect: its tables and the switch to the
        // log are written without a sync (they were four fsyncs and two of the folder on a
        // first start). The first checkpoint's syncs make them durable along with the first
        // values, and until then a power cut leaves at worst an empty or damaged file, which
        // opens as a fresh record.
        connection->Exec("PRAGMA synchronous=OFF");
        connection->Exec("BEGIN IMMEDIATE");
        try {
            createTables(*connection);
            connection->Exec("COMMIT");
        } catch (const SqliteError&) {
            if (!sqlite3_get_autocommit(connection->handle())) sqlite3_exec(connection->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    const std::string mode = connection->QueryText("PRAGMA journal_mode=WAL");
    if (mode != "wal") {
        // Without WAL, NORMAL no longer protects a commit against a power cut.
        walWarning = "saved record: " + file.string() + " cannot use a write-ahead log (journal mode '" + mode +
                     "'); writing with full sync instead";
        connection->Exec("PRAGMA synchronous=FULL");
    } else {
        connection->Exec("PRAGMA synchronous=NORMAL");
    }
    if (created) return connection;
    // The full check, not quick_check: that one skips comparing the indexes with their
    // tables, and a flipped bit in the key index passed it, leaving a file whose lookups
    // and writes go wrong later. The record is a few pages; the check costs little.
    const std::string check = connection->QueryText("PRAGMA integrity_check");
    if (check != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity_check: " + check);
    return connection;
}

RecordWriter::RecordWriter(std::unique_ptr<Connection> connection, std::filesystem::path file,
                           CreateTables createTables)
    : connection_(std::move(connection)), file_(std::move(file)), createTables_(std::move(createTables)) {
    // Installed after wal_autocheckpoint=0, which would otherwise replace it.
    sqlite3_wal_hook(connection_->handle(), &RecordWriter::OnWalCommit, this);
    checkpointer_ = std::make_unique<CheckpointWorker>(file_);
    thread_ = std::thread([this] { Run(); });
}

RecordWriter::~RecordWriter() {
    stopping_.store(true);
    {
        std::lock_guard lock(mutex_);
    }
    wake_.notify_one();
    thread_.join();
}

void RecordWriter::HandOver(std::unique_ptr<WriteJob> job) {
    const long long number = handedOver_.load(std::memory_order_relaxed);
    if (number - takenOut_ == kSlots) {
        // Every slot holds a job not yet returned: the oldest moves aside once it is done.
        WaitFor(takenOut_);
        movedAside_.emplace_back(takenOut_, std::move(slots_[takenOut_ % kSlots]));
        ++takenOut_;
    }
    slots_[number % kSlots] = std::move(job);
    handedOver_.store(number + 1);
    // Waking a sleeping thread costs the game tens of microseconds (on this machine
    // 40 µs, most of a step's budget): while the game is writing, the writer looks for
    // work on its own every few milliseconds instead, and is only woken from dormancy.
    // (The writer says it is dormant before it looks for work a last time, and this reads
    // it after the job is published, so one of the two sees the other.)
    // Nor when the game has caught up with it: then the writer keeps looking after each job
    // (KeepLooking); a wake here cost the game more CPU than the sleep it saved.
    if (dormant_.load()) {
        { std::lock_guard lock(mutex_); }
        wake_.notify_one();
    }
}

void RecordWriter::WaitFor(long long number) {
    if (finished_.load() > number) return;
    // Caught up: the game plays faster than real time, and would sleep through every commit
    // from now on unless the writer picks each job up as it comes.
    keepLooking_.store(true, std::memory_order_relaxed);
    std::unique_lock lock(mutex_);
    waiting_.store(true);
    // Needed now (headless speed, pause, a tool): do not leave it to the next look.
    wake_.notify_one();
    done_.wait(lock, [&] { return finished_.load() > number; });
    waiting_.store(false);
}

void RecordWriter::Wait(int inFlight, std::vector<std::unique_ptr<WriteJob>>& finished) {
    const long long upTo = handedOver_.load(std::memory_order_relaxed) - inFlight;
    if (upTo <= 0) return;
    WaitFor(upTo - 1);
    while (!movedAside_.empty() && movedAside_.front().first < upTo) {
        finished.push_back(std::move(movedAside_.front().second));
        movedAside_.pop_front();
    }
    for (; takenOut_ < upTo; ++takenOut_) finished.push_back(std::move(slots_[takenOut_ % kSlots]));
}

bool RecordWriter::HasFile() { return hasFile_.load(); }

int RecordWriter::checkpointsCompleted() {
    std::lock_guard lock(mutex_);
    return ownCheckpoints_ + (checkpointer_ ? checkpointer_->Completed() : 0);
}

void RecordWriter::Run() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ownCore_ = sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1;
    auto lastJob = std::chrono::steady_clock::now();
    long long next = 0;  // the next job to do; every one before it is finished
    const auto ready = [&] { return handedOver_.load() > next || stopping_.load(); };
    for (;;) {
        if (handedOver_.load(std::memory_order_acquire) > next) {
            Do(*slots_[next % kSlots]);
            hasFile_.store(connection_ != nullptr);
            finished_.store(++next);
            // Read after the store, as WaitFor stores before it reads: a waiter is never missed.
            if (waiting_.load()) {
                { std::lock_guard lock(mutex_); }
                done_.notify_all();
            }
            CheckpointIfLogIsLong();
            lastJob = std::chrono::steady_clock::now();
            if (keepLooking_.load(std::memory_order_relaxed)) KeepLooking(next);
            continue;
        }
        // Stopping comes after the last hand-over: once it is seen, that one is visible too.
        if (stopping_.load()) {
            if (handedOver_.load() > next) continue;
            break;
        }
        std::unique_lock lock(mutex_);
        if (std::chrono::steady_clock::now() - lastJob > kDormantAfter) {
            dormant_.store(true);
            wake_.wait(lock, ready);
            dormant_.store(false);
        } else {
            wake_.wait_for(lock, kLookEvery, ready);
        }
    }
    // The worker's connection goes first, so the writer's is the last to close and folds
    // the log in.
    std::unique_ptr<CheckpointWorker> checkpointer;
    {
        std::lock_guard lock(mutex_);
        checkpointer = std::move(checkpointer_);
    }
    checkpointer.reset();
    connection_.reset();
}

void RecordWriter::KeepLooking(long long next) {
    // Neither a wake from the game nor a yield here: on this machine waking a sleeping
    // thread cost the waker 20 µs of CPU, and a writer that yielded its core on a busy
    // machine got it back too late (the game still slept through two commits in three).
    // Where the writer shares the only core with the game, it yields, or the game could
    // not play on to hand the next job over.
    const auto until = std::chrono::steady_clock::now() + kKeepLookingFor;
    while (handedOver_.load(std::memory_order_acquire) <= next && !stopping_.load(std::memory_order_relaxed)) {
        if (std::chrono::steady_clock::now() > until) {
            // None came: real-time pace (or a pause), where the 2 ms looks suffice.
            keepLooking_.store(false, std::memory_order_relaxed);
            return;
        }
        if (!ownCore_) {
            std::this_thread::yield();
            continue;
        }
        for (int i = 0; i < 32; ++i) CpuRelax();
    }
}

void RecordWriter::Do(WriteJob& job) {
    WriteOutcome& outcome = job.outcome;
    outcome = {};
    if (job.kind == WriteJob::Kind::kAfresh) {
        std::unique_ptr<CheckpointWorker> old;
        {
            std::lock_guard lock(mutex_);
            old = std::move(checkpointer_);
        }
        old.reset();
        connection_.reset();
        std::string error;
        outcome.movedTo = MoveAside(file_, error);
        if (!outcome.movedTo) {
            outcome.moveError = error;
            outcome.written = false;
            return;
        }
        try {
            bool created = false;
            connection_ = OpenFile(file_, createTables_, outcome.walWarning, created);
            // A file that could not be moved away whole may still hold a log of its own.
            if (!created) createTables_(*connection_);
            sqlite3_wal_hook(connection_->handle(), &RecordWriter::OnWalCommit, this);
            walPages_ = 0;
            std::lock_guard lock(mutex_);
            checkpointer_ = std::make_unique<CheckpointWorker>(file_);
        } catch (const SqliteError& again) {
            connection_.reset();
            outcome.reopenError = again.what();
            outcome.written = false;
            return;
        }
    }
    Commit(job.batch, outcome);
    // Emptied here, beside the rows it has just written, so that taking the job back costs
    // the game nothing. A failed batch's rows go back whole: their keys are queued again.
    if (outcome.written) {
        for (auto& rows : job.batch) rows->Clear();
    }
    if (job.kind == WriteJob::Kind::kCommitAndEmptyLog && connection_) outcome.checkpointCode = EmptyLog();
}

void RecordWriter::Commit(const Batch& batch, WriteOutcome& outcome) {
    if (!connection_ || std::all_of(batch.begin(), batch.end(), [](const auto& rows) { return rows->empty(); })) return;
    try {
        connection_->Cached("BEGIN").Run();
        for (const auto& rows : batch) {
            if (!rows->empty()) rows->Write(*connection_);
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
        outcome.written = false;
        outcome.errorCode = error.code();
        outcome.error = error.what();
    }
}

void RecordWriter::CheckpointIfLogIsLong() {
    if (walPages_ < requestedAtPages_) requestedAtPages_ = 0;  // the log has started over
    if (walPages_ < kCheckpointPages || !connection_) return;
    if (walPages_ < kBackPressurePages) {
        // Once for every stretch of new log: asked after every commit, the worker ran one
        // checkpoint after another at headless speed, each with a sync of the log and most
        // with nothing new to copy (316 fdatasyncs in a 4,000-frame city session).
        if (requestedAtPages_ > 0 && walPages_ < requestedAtPages_ + kRequestEveryPages) return;
        requestedAtPages_ = walPages_;
        std::lock_guard lock(mutex_);
        if (checkpointer_) checkpointer_->Request();
        return;
    }
    // Busy means the worker is at it right now: wait for it in short steps (its copy ends
    // with the log's last frame still behind), then go on; the next commit looks again.
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < kCatchUpAttempts && (rc & 0xff) == SQLITE_BUSY; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        rc = sqlite3_wal_checkpoint_v2(connection_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    walPages_ = 0;
    if (rc == SQLITE_OK) {
        std::lock_guard lock(mutex_);
        ++ownCheckpoints_;
    }
}

int RecordWriter::EmptyLog() {
    sqlite3* db = connection_->handle();
    // The worker may be mid-checkpoint: waiting a little for it is fine at pause.
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < kPauseCheckpointAttempts && (rc & 0xff) == SQLITE_BUSY; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    // Held up all along: copy what can be copied.
    if ((rc & 0xff) == SQLITE_BUSY) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    walPages_ = 0;
    return rc;
}

int RecordWriter::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<RecordWriter*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

}  // namespace runtime
