#pragma once
// What a store keeps in the record database: a table read whole at open, and the keys
// changed since the last hand-over. Every table's changes of one frame go to the record's
// writer thread together and are committed in one transaction, so Prefs and SecurePrefs
// share a single end-of-frame write.
#include <memory>
#include <set>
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

// Keys queued for the next batch, each once, in key order. Its nodes are kept when it is
// emptied and filled with the next keys, so queueing the key a physics step writes every
// step neither allocates nor frees.
class KeyQueue {
public:
    using Keys = std::set<std::string>;
    void insert(const std::string& key) {
        auto at = keys_.lower_bound(key);
        if (at != keys_.end() && *at == key) return;
        if (spare_.empty()) {
            keys_.emplace_hint(at, key);
            return;
        }
        Keys::node_type node = std::move(spare_.back());
        spare_.pop_back();
        node.value() = key;
        keys_.insert(at, std::move(node));
    }
    void clear() {
        while (!keys_.empty()) {
            Keys::node_type node = keys_.extract(keys_.begin());
            if (spare_.size() < kSpareNodes) spare_.push_back(std::move(node));
        }
    }
    bool empty() const { return keys_.empty(); }
    Keys::const_iterator begin() const { return keys_.begin(); }
    Keys::const_iterator end() const { return keys_.end(); }

private:
    // Enough for every key of a busy frame; a move to a fresh file queues them all once.
    static constexpr size_t kSpareNodes = 64;
    Keys keys_;
    std::vector<Keys::node_type> spare_;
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
