#pragma once
// Folds the write-ahead log back into the database on a thread and connection of its
// own, beside the record's writer thread: a checkpoint's fsyncs take milliseconds (tens on
// a busy disk), and a batch queued behind one would hold up the game's next step. In WAL
// mode a checkpoint and a commit run side by side.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace runtime {

class CheckpointWorker {
public:
    explicit CheckpointWorker(std::filesystem::path database);
    // Stops and joins the thread; a checkpoint under way finishes first.
    ~CheckpointWorker();
    CheckpointWorker(const CheckpointWorker&) = delete;
    CheckpointWorker& operator=(const CheckpointWorker&) = delete;

    // Asks for one passive checkpoint soon. Cheap; safe from inside SQLite's WAL hook.
    void Request();
    // Checkpoints finished so far, and failed (only another process holding the file, or
    // the writer's own checkpoint, can make one fail; the next one tries again). Neither is
    // ever logged: when it happens depends on timing.
    int Completed();
    int Failed();

private:
    void Run();

    std::filesystem::path database_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    int failed_ = 0;
    std::thread thread_;
};

}  // namespace runtime
