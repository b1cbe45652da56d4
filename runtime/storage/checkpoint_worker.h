#pragma once
// Folds the write-ahead log back into the database on a thread of its own, so a
// checkpoint (milliseconds of file I/O) never runs inside a game-thread commit.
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
    // Checkpoints finished so far.
    int Completed();
    // The last failure, once (the worker must not write the game-thread log itself).
    std::string TakeError();

private:
    void Run();

    std::filesystem::path database_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::string error_;
    std::thread thread_;
};

}  // namespace runtime
