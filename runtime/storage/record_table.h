#pragma once
// What a store keeps in the record database: a table read whole at open, and the keys
// changed since the last hand-over. Every table's changes of one frame go to the record's
// writer thread together and are committed in one transaction, so Prefs and SecurePrefs
// share a single end-of-frame write.
#include <deque>
#include <memory>
#include <set>
#include <string>

namespace runtime {

class Connection;

// One table's share of a batch: the changed rows copied out of memory, so the writer
// thread can write them while the game goes on changing its values.
class TableRows {
public:
    virtual ~TableRows() = default;
    // Writes the rows inside the writer's transaction. Throws SqliteError.
    virtual void Write(Connection& connection) const = 0;
};

class RecordTable {
public:
    virtual ~RecordTable() = default;
    // Creates the table when it is not there yet. Throws SqliteError. Touches no state of
    // the store, so the writer thread may call it for a fresh file.
    virtual void CreateTable(Connection& connection) = 0;
    // Creates the table when needed and replaces the in-memory copy with its rows.
    // Throws SqliteError.
    virtual void Load(Connection& connection) = 0;

    bool HasPending() const { return !dirty_.empty(); }
    // The queued changes as rows, the queue emptied; null when nothing is queued. Called
    // for every batch, so each BatchDone matches one; the keys are held until it says
    // whether their batch reached the file.
    virtual std::unique_ptr<TableRows> TakePending() = 0;
    // The outcome of the oldest batch taken and not yet done (batches finish in the order
    // they were taken): a failed one queues its keys again, so the next batch writes their
    // values as they are by then.
    virtual void BatchDone(bool written);
    // After moving to a fresh file: every value in memory must be written again.
    virtual void QueueEverything() = 0;

protected:
    // Keys whose stored row no longer matches memory. Only the key is queued: when the
    // batch is taken its current in-memory value is copied, or the row deleted when it has
    // none, so a key changed many times in one frame costs one row write.
    std::set<std::string> dirty_;
    // Moves the queue into a new batch in flight.
    void TakeDirty() {
        inFlight_.push_back(std::move(dirty_));
        dirty_.clear();
    }
    // Keys of each batch handed over and not yet known to be written, oldest first.
    std::deque<std::set<std::string>> inFlight_;
};

inline void RecordTable::BatchDone(bool written) {
    if (inFlight_.empty()) return;
    if (!written) dirty_.merge(inFlight_.front());
    inFlight_.pop_front();
}

}  // namespace runtime
