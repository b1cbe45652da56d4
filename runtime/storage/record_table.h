#pragma once
// What a store keeps in the record database: a table read whole at open, and the keys
// changed since the last hand-over. Every table's changes of one frame go to the record's
// writer thread together and are committed in one transaction, so Prefs and SecurePrefs
// share a single end-of-frame write.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

class Connection;

// One table's share of a batch: the changed rows copied out of memory, so the writer
// thread can write them while the game goes on changing its values. A batch's rows come
// back with its outcome and are filled again for a later batch, buffers and all: the fuel
// save hands one over on every physics step.
class TableRows {
public:
    virtual ~TableRows() = default;
    // Writes the rows inside the writer's transaction. Throws SqliteError.
    virtual void Write(Connection& connection) const = 0;
    virtual bool empty() const = 0;
    // Empties the rows and keeps their buffers.
    virtual void Clear() = 0;
};

// Keys queued for the next batch, each once, in key order: a sorted array whose strings
// stay when it is emptied and take the next keys in place. The fuel system queues a key
// on every physics step; a tree's fresh node each time was an allocation, a free and a
// rebalancing, all on cold memory after the 19 ms between two steps.
class KeyQueue {
public:
    using const_iterator = std::vector<std::string>::const_iterator;
    void insert(const std::string& key) {
        const auto end = keys_.begin() + static_cast<std::ptrdiff_t>(size_);
        const auto at = std::lower_bound(keys_.begin(), end, key);
        if (at != end && *at == key) return;
        const auto index = at - keys_.begin();
        if (size_ == keys_.size()) keys_.emplace_back();
        // The first unused string moves to its place, the ones after it one step on.
        auto slot = keys_.begin() + index;
        std::rotate(slot, keys_.begin() + static_cast<std::ptrdiff_t>(size_),
                    keys_.begin() + static_cast<std::ptrdiff_t>(size_) + 1);
        slot->assign(key);
        ++size_;
    }
    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const { return keys_.begin(); }
    const_iterator end() const { return keys_.begin() + static_cast<std::ptrdiff_t>(size_); }

private:
    std::vector<std::string> keys_;  // the first size_ are queued
    size_t size_ = 0;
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
    // Empty rows of this table's kind, for TakePending to fill batch after batch.
    virtual std::unique_ptr<TableRows> NewRows() const = 0;
    // Copies the queued changes into `rows` (empty, made by NewRows) and empties the queue.
    virtual void TakePending(TableRows& rows) = 0;
    // A batch that did not reach the file, with the rows it took from this table: their
    // keys are queued again, so the next batch writes their values as they are by then.
    // Called in the order the batches were taken.
    virtual void BatchDone(const TableRows& rows) = 0;
    // After moving to a fresh file: every value in memory must be written again.
    virtual void QueueEverything() = 0;

protected:
    // Keys whose stored row no longer matches memory. Only the key is queued: when the
    // batch is taken its current in-memory value is copied, or the row deleted when it has
    // none, so a key changed many times in one frame costs one row write.
    KeyQueue dirty_;
};

}  // namespace runtime
