/*
 * Runs SQLite WAL checkpoints on a thread of its own, so that Request returns without waiting for
 * the disk. Request raises a flag and wakes Run, which works with the mutex released and then
 * counts the outcome.
 */
#include "runtime/storage/checkpoint_worker.h"

#include <memory>

#include "runtime/storage/sqlite_connection.h"

namespace runtime {

// The thread may enter Run before this constructor returns, so the members Run uses must be
// declared ahead of thread_.
CheckpointWorker::CheckpointWorker(std::filesystem::path database)
    : database_(std::move(database)), thread_([this] { Run(); }) {}

CheckpointWorker::~CheckpointWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void CheckpointWorker::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

int CheckpointWorker::Completed() {
    std::lock_guard lock(mutex_);
    return completed_;
}

int CheckpointWorker::Failed() {
    std::lock_guard lock(mutex_);
    return failed_;
}

void CheckpointWorker::Run() {
    std::unique_ptr<Connection> connection;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        // Stopping wins over a request still waiting, which is dropped.
        if (stopping_) break;
        // Cleared before the work: requests made meanwhile cause one more round, however many they
        // are.
        requested_ = false;
        lock.unlock();
        bool failure = false;
        try {
            if (!connection) {
                connection = std::make_unique<Connection>(database_);
                connection->Exec("PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=1000;");
            }
            int logFrames = 0, copied = 0;
            // Passive mode does not wait for readers or writers, so a completed round may leave
            // frames in the log.
            ThrowIfError(connection->handle(),
                         sqlite3_wal_checkpoint_v2(connection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                   &logFrames, &copied),
                         "checkpoint");
        } catch (const SqliteError&) {
            failure = true;
            // The next request opens a new connection; a failed round is not retried by itself.
            connection.reset();
        }
        lock.lock();
        if (failure) {
            ++failed_;
        } else {
            ++completed_;
        }
    }
    lock.unlock();
    connection.reset();
}

}  // namespace runtime
